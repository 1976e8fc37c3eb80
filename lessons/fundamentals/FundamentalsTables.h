#pragma once
#include <array>
#include <string>

// The fixed texts of the lessons of types 1 to 3 (cp1252 byte strings).
namespace geo {

constexpr int kDefinitionPairCount = 96;
constexpr int kTheoremPairCount = 74;
constexpr int kConverseRowCount = 104;
constexpr int kConverseTrueRowCount = 54;  // rows 1 to 54 have a true converse, the rest a false one

// Index 0 is not used. Term of pair p at 2p - 1, its definition at 2p.
using DefinitionTable = std::array<std::string, 2 * kDefinitionPairCount + 1>;
// Index 0 is not used. First half of pair p at 2p - 1, second half at 2p.
using TheoremTable = std::array<std::string, 2 * kTheoremPairCount + 1>;
// Index 0 is not used. One if-then statement a row.
using ConverseTable = std::array<std::string, kConverseRowCount + 1>;

void FillDefinitionTable(DefinitionTable& table);
void FillTheoremTable(TheoremTable& table);
void FillConverseTable(ConverseTable& table);

}  // namespace geo
