#pragma once

class QWidget;

namespace veltmark {
class Engine;
}

namespace veltmark::userfunc {

// Lets GetFileName calls ask the user for a file: the dialog opens on the window thread outside any tick,
// with the clock stopped while it is open, and the chosen path (an empty text when cancelled) goes into the
// call's variable. Call with the engine lock held.
void installFileNameDialog(Engine& engine, QWidget* parent);

}  // namespace veltmark::userfunc
