"""Writes DXF files with ezdxf, an independent DXF library, for the DXF
reader's tests: one drawing per release, saved in the text and the binary
form, holding text in a code page, binary chunks, 32-bit integers and reals
of the 450-469 groups, extended data and a gradient hatch.

Usage: make_ezdxf_fixtures.py OUTPUT_FOLDER
Writes <release>.dxf and <release>-bin.dxf for every release.
"""

import os
import sys

import ezdxf

RELEASES = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def build(release):
    doc = ezdxf.new(release)
    doc.layers.add("Straße", color=3)
    doc.appids.add("ORDAXTEST")
    msp = doc.modelspace()
    line = msp.add_line((1000000.125, 2000000.5, 0), (1000010.25, 2000003.75, 0), dxfattribs={"layer": "Straße"})
    line.set_xdata("ORDAXTEST", [(1000, "Grüße"), (1004, bytes(range(0, 256, 5))), (1040, 2.5), (1071, 70000)])
    msp.add_circle((5, 6), 2.25)
    msp.add_text("Grüße aus Köln", dxfattribs={"height": 0.5})
    if release != "R12":
        msp.add_lwpolyline([(0, 0), (3, 0), (3, 4)], dxfattribs={"const_width": 0.1})
        xrecord = doc.rootdict.add_xrecord("ORDAX_TEST")
        xrecord.reset([(1, "chunk"), (310, bytes(range(200))), (450, -123456), (460, 0.125), (90, 7)])
        hatch = msp.add_hatch()
        hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)])
        if release != "R2000":
            hatch.set_gradient((255, 0, 0), (0, 0, 255), rotation=30.0)
    return doc


def main():
    folder = sys.argv[1]
    # The text and binary files of a release then differ only in their form.
    ezdxf.options.write_fixed_meta_data_for_testing = True
    for release in RELEASES:
        doc = build(release)
        doc.saveas(os.path.join(folder, release + ".dxf"))
        doc.saveas(os.path.join(folder, release + "-bin.dxf"), fmt="bin")


if __name__ == "__main__":
    main()
