#pragma once

class QObject;
class QWidget;

namespace quillon {

class HandlerGuard;

// Shift+F10 anywhere in window opens the focused control's context menu at
// its caret, as the Menu key does (the listing's, while it has the focus): the
// keyboard's other way to it, which X window systems do not give by
// themselves. It runs through guard for as long as context lives.
void AddContextMenuKey(QWidget& window, QObject& context, const HandlerGuard& guard);

}  // namespace quillon
