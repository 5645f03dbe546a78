"""Writes DXF files with ezdxf, an independent DXF library, for the DXF
reader's tests: one drawing per release, saved in the text and the binary
form, holding text in a code page, binary chunks, 32-bit integers and reals
of the 450-469 groups, extended data, a gradient hatch, the simple entity
kinds, a block with an attribute and a paper-space entity.

Beside them, <release>-kinds.dxf and <release>-kinds-bin.dxf hold the
annotation, raster, mask and mesh kinds the release has (dimensions of each
kind, leaders, multileaders, images, wipeouts, meshes, polyface and polygon
meshes), and <release>-kinds.json what ezdxf reads back of each of them,
field by field, keyed by handle.

Usage: make_ezdxf_fixtures.py OUTPUT_FOLDER
Writes <release>.dxf and <release>-bin.dxf for every release, and
<release>.json: what ezdxf reads back from the file it wrote (entities per
type in model space, block names, layer names).
"""

import json
import os
import sys

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader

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


def build_kinds(release):
    doc = ezdxf.new(release)
    msp = doc.modelspace()
    msp.add_linear_dim(base=(3, 2), p1=(0, 0), p2=(3, 0)).render()
    msp.add_linear_dim(base=(3, 5), p1=(0, 0), p2=(3, 3), angle=30).render()
    msp.add_aligned_dim(p1=(10, 0), p2=(13, 4), distance=1).render()
    msp.add_angular_dim_2l(base=(25, 5), line1=((20, 0), (24, 0)), line2=((20, 0), (23, 3))).render()
    msp.add_angular_dim_3p(base=(35, 5), center=(30, 0), p1=(34, 0), p2=(33, 3)).render()
    msp.add_radius_dim(center=(40, 0), radius=3, angle=45).render()
    msp.add_diameter_dim(center=(50, 0), radius=2, angle=30).render()
    msp.add_ordinate_x_dim(feature_location=(60, 3), offset=(2, 4), origin=(58, 0)).render()
    polyface = msp.add_polyface()
    polyface.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    polyface.append_face([(1, 0, 0), (2, 0, 0), (1, 1, 1)])
    polymesh = msp.add_polymesh(size=(3, 4))
    for m in range(3):
        for n in range(4):
            polymesh.set_mesh_vertex((m, n), (100 + n, 200 + m, m * n))
    if release != "R12":
        msp.add_arc_dim_3p(base=(75, 5), center=(70, 0), p1=(74, 0), p2=(72, 3)).render()
        msp.add_leader([(0, 0), (5, 5), (10, 5)])
        style = doc.mleader_styles.get("Standard")
        style.dxf.char_height = 2.75
        style.dxf.arrow_head_size = 1.5
        style.dxf.landing_gap_size = 0.625
        style.dxf.dogleg_length = 5.5
        style.dxf.text_right_attachment_type = 6
        style.dxf.break_gap_size = 1.25
        builder = msp.add_multileader_mtext("Standard")
        builder.set_content("Note A", char_height=2.5)
        builder.add_leader_line(mleader.ConnectionSide.left, [Vec2(80, 0)])
        builder.build(insert=Vec2(90, 10))
        image_def = doc.add_image_def(filename="picture.png", size_in_pixel=(640, 480))
        image = msp.add_image(image_def, insert=(1, 2), size_in_units=(6.4, 4.8), rotation=30)
        image.dxf.brightness = 70
        image.dxf.contrast = 40
        image.dxf.fade = 50
        msp.add_wipeout([(0, 0), (4, 0), (4, 3), (0, 3)])
        mesh = msp.add_mesh()
        with mesh.edit_data() as data:
            data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (2, 0, 1)]
            data.faces = [(0, 1, 2, 3), (1, 4, 2)]
        solid = msp.add_3dsolid()
        if release in ("R2013", "R2018"):
            solid.sab = b"ACIS BinaryFile" + bytes(range(40))
        else:
            solid.sat = ["700 0 1 0", "@33 Ordax test body", "body $-1 -1 $-1 $1 $-1 $-1 #"]
    return doc


def kinds_manifest(path):
    """Each entity of the kinds file as ezdxf reads it, keyed by handle."""
    doc = ezdxf.readfile(path)
    entities = {}
    for entity in doc.modelspace():
        kind = entity.dxftype()
        record = {"type": kind}
        if kind in ("DIMENSION", "ARC_DIMENSION"):
            record["dimtype"] = entity.dxf.dimtype & 7
            record["points"] = {str(code): list(entity.dxf.get(name)) for code, name in (
                (10, "defpoint"), (13, "defpoint2"), (14, "defpoint3"), (15, "defpoint4"), (16, "defpoint5"))
                if entity.dxf.hasattr(name)}
            record["block"] = entity.dxf.get("geometry", "")
            record["style"] = entity.dxf.get("dimstyle", "Standard")
            record["angle"] = entity.dxf.get("angle", 0.0) if kind == "DIMENSION" else 0.0
        elif kind == "LEADER":
            record["vertices"] = [list(v) for v in entity.vertices]
        elif kind == "MULTILEADER":
            context = entity.context
            record["text"] = context.mtext.default_content
            record["char_height"] = context.char_height
            record["scale"] = context.scale
            record["lines"] = [[list(v) for v in line.vertices] for leader in context.leaders for line in leader.lines]
            record["landings"] = [list(leader.last_leader_point) for leader in context.leaders]
        elif kind == "IMAGE":
            record["insert"] = list(entity.dxf.insert)
            record["u"] = list(entity.dxf.u_pixel)
            record["v"] = list(entity.dxf.v_pixel)
            record["pixels"] = list(entity.dxf.image_size)[:2]
            record["brightness"] = entity.dxf.brightness
            record["contrast"] = entity.dxf.contrast
            record["fade"] = entity.dxf.fade
        elif kind == "WIPEOUT":
            record["vertices"] = [list(v) for v in entity.boundary_path_wcs()]
        elif kind == "MESH":
            record["vertices"] = [list(v) for v in entity.vertices]
            record["faces"] = [list(f) for f in entity.faces]
        elif kind == "3DSOLID":
            record["sat"] = list(entity.sat)
            record["sab"] = entity.sab.hex().upper() if entity.has_binary_data else ""
        elif kind == "POLYLINE":
            record["polyface"] = entity.is_poly_face_mesh
            if entity.is_poly_face_mesh:
                faces = list(entity.faces())
                record["faces"] = [[list(v.dxf.location) for v in face[:-1]] for face in faces]
            elif entity.is_polygon_mesh:
                record["m"] = entity.dxf.m_count
                record["n"] = entity.dxf.n_count
                record["vertices"] = [list(v.dxf.location) for v in entity.vertices]
        else:
            continue
        entities[entity.dxf.handle] = record
    for style in doc.objects.query("MLEADERSTYLE"):
        text_style = doc.entitydb.get(style.dxf.get("text_style_handle", "0"))
        entities[style.dxf.handle] = {
            "type": "MLEADERSTYLE",
            "text_style": text_style.dxf.name if text_style is not None else "",
            **{name: style.dxf.get(name) for name in (
                "content_type", "leader_type", "leader_lineweight", "has_landing", "landing_gap_size", "has_dogleg",
                "dogleg_length", "arrow_head_size", "char_height", "text_left_attachment_type",
                "text_right_attachment_type", "text_top_attachment_type", "text_bottom_attachment_type",
                "break_gap_size", "align_space", "scale", "block_connection_type", "max_leader_segments_points")},
        }
    return entities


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
        kinds = build_kinds(release)
        kinds.saveas(os.path.join(folder, release + "-kinds.dxf"))
        kinds.saveas(os.path.join(folder, release + "-kinds-bin.dxf"), fmt="bin")
        with open(os.path.join(folder, release + "-kinds.json"), "w", encoding="utf-8") as out:
            json.dump(kinds_manifest(os.path.join(folder, release + "-kinds.dxf")), out)


if __name__ == "__main__":
    main()
