#pragma once

#include <functional>
#include <utility>

class QString;
class QWidget;

namespace quillon {

class Dialogs;

// Runs the window's handlers of user input. While a load shows its progress
// the event loop runs inside it: nothing else may act on the state it is
// filling, nor start another load, so no handler runs then. And no exception
// leaves a handler for Qt: what went wrong is told in a message box.
class HandlerGuard {
  public:
    HandlerGuard(QWidget& window, Dialogs& dialogs) : window_(window), dialogs_(dialogs) {}

    // No handler runs while busy answers true.
    void BlockWhile(std::function<bool()> busy) { busy_ = std::move(busy); }
    bool Blocked() const { return busy_ && busy_(); }

    template <typename Handler>
    void Run(const Handler& handler) const {
        if (Blocked()) return;
        try {
            handler();
        } catch (...) {
            TellFailure();
        }
    }
    // handler, guarded, to connect to a signal.
    template <typename Handler>
    auto Slot(Handler handler) const {
        return [this, handler] { Run(handler); };
    }

  private:
    // In a catch block: tells the exception being handled.
    void TellFailure() const;

    QWidget& window_;
    Dialogs& dialogs_;
    std::function<bool()> busy_;
};

}  // namespace quillon
