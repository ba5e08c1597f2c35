#pragma once
// How a take or give request is carried out: at once, after the player
// confirms in the storage's confirmation menu, or by the player moving stacks
// in the request panel.

namespace Ondravex::Storage {

enum class TakeGiveAction { Immediate = 0, ConfirmationPopup = 1, DragAndDrop = 2 };

}  // namespace Ondravex::Storage
