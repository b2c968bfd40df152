// Registers the floors of the paint's work beyond its pixels: pow-1200 (the pow calls of
// paint-full's six curves) and compare-frames (one frame compared with its copy).
#pragma once

void RegisterPaintFloorBenchmarks();
