"""Writes DXF files with ezdxf, an independent DXF library, for the DXF
reader's tests: one drawing per release, saved in the text and the binary
form, holding text in a code page, binary chunks, 32-bit integers and reals
of the 450-469 groups, extended data, a gradient hatch, the simple entity
kinds, a block with an attribute and a paper-space entity.

Usage: make_ezdxf_fixtures.py OUTPUT_FOLDER
Writes <release>.dxf and <release>-bin.dxf for every release, and
<release>.json: what ezdxf reads back from the file it wrote (entities per
type in model space, block names, layer names).
"""

import json
import os
import sys

import ezdxf

RELEASES = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def build(release):
    doc = ezdxf.new(release)
    doc.layers.add("Straße", color=3)
    doc.layers.add("Kerb", color=1)
    doc.appids.add("ORDAXTEST")
    msp = doc.modelspace()
    line = msp.add_line((1000000.125, 2000000.5, 0), (1000010.25, 2000003.75, 0), dxfattribs={"layer": "Straße"})
    line.set_xdata("ORDAXTEST", [(1000, "Grüße"), (1004, bytes(range(0, 256, 5))), (1040, 2.5), (1071, 70000)])
    msp.add_circle((5, 6), 2.25)
    msp.add_text("Grüße aus Köln", dxfattribs={"height": 0.5})
    msp.add_arc((10, 20), 3, 30, 120, dxfattribs={"layer": "Kerb"})
    msp.add_point((7, 8, 9))
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 3)])
    msp.add_solid([(0, 0), (4, 0), (0, 3)])
    msp.add_3dface([(0, 0, 1), (1, 0, 1), (1, 1, 2), (0, 1, 2)])
    block = doc.blocks.new("Mark", base_point=(1, 1))
    block.add_line((0, 0), (2, 0))
    block.add_attdef("TAG", (0, 1), dxfattribs={"height": 0.25})
    insert = msp.add_blockref("Mark", (100, 200), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 45})
    insert.add_attrib("TAG", "V1", (100, 202))
    doc.layout("Layout1").add_line((0, 0), (100, 50))
    if release != "R12":
        msp.add_ellipse((1, 2), major_axis=(4, 0), ratio=0.5, start_param=0.5, end_param=3.0)
        msp.add_mtext("Zeile eins", dxfattribs={"insert": (3, 4), "char_height": 0.7})
        msp.add_xline((1, 1), (1, 0))
        msp.add_ray((2, 2), (0, 1))
        msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
        msp.add_lwpolyline([(0, 0), (3, 0), (3, 4)], dxfattribs={"const_width": 0.1})
        xrecord = doc.rootdict.add_xrecord("ORDAX_TEST")
        xrecord.reset([(1, "chunk"), (310, bytes(range(200))), (450, -123456), (460, 0.125), (90, 7)])
        hatch = msp.add_hatch()
        hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)])
        if release != "R2000":
            hatch.set_gradient((255, 0, 0), (0, 0, 255), rotation=30.0)
    return doc


def manifest(path):
    """What ezdxf itself reads from the file: an independent account."""
    doc = ezdxf.readfile(path)
    kinds = {}
    for entity in doc.modelspace():
        kinds[entity.dxftype()] = kinds.get(entity.dxftype(), 0) + 1
    blocks = sorted(b.name for b in doc.blocks if not b.name.lower().startswith(("*model_space", "*paper_space")))
    layers = sorted(layer.dxf.name for layer in doc.layers)
    return {"kinds": kinds, "blocks": blocks, "layers": layers}


def main():
    folder = sys.argv[1]
    # The text and binary files of a release then differ only in their form.
    ezdxf.options.write_fixed_meta_data_for_testing = True
    for release in RELEASES:
        doc = build(release)
        doc.saveas(os.path.join(folder, release + ".dxf"))
        doc.saveas(os.path.join(folder, release + "-bin.dxf"), fmt="bin")
        with open(os.path.join(folder, release + ".json"), "w", encoding="utf-8") as out:
            json.dump(manifest(os.path.join(folder, release + ".dxf")), out, ensure_ascii=False)


if __name__ == "__main__":
    main()
