// Registers the benchmarks of the paint, the click and the parser under the names the report uses:
// fill, paint-empty, paint-full, paint-notice, click, parse and accessible-rebuild.
#pragma once

void RegisterPaintBenchmarks();
