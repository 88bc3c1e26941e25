#pragma once
// The levels' measures on record (docs/levels/measures.json) and the report made from them: a
// Markdown table per level and a chart of the curve (docs/levels/README.md, curve.png).
#include <filesystem>
#include <vector>

#include "LevelMeasure.h"

namespace levels {

// Adds or replaces these levels' entries in the record.
void RecordMeasures(const std::filesystem::path& docs, const std::vector<LevelMeasure>& measures);
std::vector<LevelMeasure> ReadMeasures(const std::filesystem::path& docs);
void WriteReport(const std::filesystem::path& docs);

}  // namespace levels
