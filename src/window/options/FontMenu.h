#pragma once

#include <QMenu>

#include <functional>

#include "charset/CharacterSet.h"
#include "settings/Prefs.h"

class QAction;

namespace quillon {

// The listing's "Font" submenu: "MSX" and "System", one of them checked,
// and below them, for a set without a C-BIOS font of its own, a line that
// says where its MSX letters come from.
class FontMenu : public QMenu {
  public:
    using Chosen = std::function<void(FontChoice font)>;
    explicit FontMenu(Chosen chosen);

    // Checks font and tells about set's MSX letters.
    void Show(FontChoice font, CharacterSet set);

    QAction* MsxAction() const { return msx_; }
    QAction* SystemAction() const { return system_; }
    // The line about the set's letters; hidden for a set with its own font.
    QAction* NoteAction() const { return note_; }

  private:
    QAction* msx_;
    QAction* system_;
    QAction* note_;
};

}  // namespace quillon
