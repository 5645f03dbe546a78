;; Ordax hatch patterns, in millimetres.
;; Each definition: *NAME, description, then one line per family of parallel
;; lines: angle, origin x, origin y, shift along, spacing across, dashes
;; (drawn > 0, gap < 0, dot = 0).
;;
*SOLID, Solid fill
*ANSI31, ANSI Iron, Brick, Stone masonry
45, 0,0, 0,3.175
*ANSI32, ANSI Steel
45, 0,0, 0,9.525
45, 3.367572,0, 0,9.525
*ANSI37, ANSI Fire brick, Refractory material
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*DOTS, Dot grid
0, 0,0, 0,3.175, 0,-3.175
*LINE, Parallel horizontal lines
0, 0,0, 0,3.175
*NET, Horizontal and vertical grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*CROSS, Grid of small crosses
0, 0,0, 0,6.35, 3.175,-3.175
90, 1.5875,-1.5875, 0,6.35, 3.175,-3.175
*BRICK, Brick courses in running bond
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
*HONEY, Honeycomb
0, 4.7625,0, 7.14375,4.124446, 4.7625,-9.525
60, 2.38125,4.124446, 7.14375,4.124446, 4.7625,-9.525
120, -2.38125,4.124446, 7.14375,4.124446, 4.7625,-9.525
