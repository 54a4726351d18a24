#pragma once
#include <QDialog>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace veltmark {

class Engine;

// The connect window: every source name of the patch in columns of 24, the input's current source
// selected; one click on a name chooses it and closes the window. It reads the names under the engine
// lock and never holds the lock while open; names that come or go while it is open (a module created or
// deleted, a patch loaded by a Chain) refill the list at once.
class bxc : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        std::int16_t pos;  // list position when chosen
        std::string name;  // the source's name: look it up again, the list may have changed since
    };

    // Shows the window modally with list position connectValue selected, its top left corner at `place`
    // (moved back onto the screen when it would reach past an edge). Nothing when the user closed it
    // without a choice.
    static std::optional<Choice> PopUp(Engine& engine, const QString& caption, int connectValue, QPoint place,
                                       QWidget* parent);

    bxc(Engine& engine, QWidget* parent);

    // Refills the list from the sorted name list when the names changed; keeps the selected name.
    void Update();
    QListWidget* list() const { return list_; }

private:
    void choose(int row);

    Engine& engine_;
    QListWidget* list_;
    QTimer watch_;
    std::vector<std::string> shown_;
    std::optional<Choice> choice_;
};

}  // namespace veltmark
