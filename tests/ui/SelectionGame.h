#pragma once

#include "support/SessionGame.h"
#include "ui/SelectionEdits.h"

namespace gh::testing {

// A game folder edited as the dialog's buttons edit it: on the rows selected in its views.
struct SelectionGame : SessionGame {
    using SessionGame::SessionGame;
    SelectionEdits edits{editor, availableView, installedView};
};

}  // namespace gh::testing
