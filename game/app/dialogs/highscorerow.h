#pragma once
// The room a player's name has in a high-score row of the title screen.
#include <QString>

namespace fortwar {

// Whether a name, drawn after its rank in a high-score row, ends before the
// row's score begins: for every rank shown, for the widest score a row can hold,
// in each style the title screen's font may have been left with, measured with
// that font itself.
bool NameFitsHighScoreRow(const QString& name);

}  // namespace fortwar
