#include "FontMenu.h"

#include <QAction>
#include <QActionGroup>

#include "window/pane/MsxFont.h"

namespace quillon {

FontMenu::FontMenu(Chosen chosen) : QMenu(QStringLiteral("Fo&nt")) {
    setObjectName(QStringLiteral("FontMenu"));
    auto* group = new QActionGroup(this);
    const auto add = [&](const QString& text, FontChoice font) {
        QAction* action = addAction(text);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [chosen, font] { chosen(font); });
        return action;
    };
    msx_ = add(QStringLiteral("&MSX"), FontChoice::Msx);
    system_ = add(QStringLiteral("&System"), FontChoice::System);
    note_ = addAction(QString());
    note_->setEnabled(false);
    note_->setVisible(false);
}

void FontMenu::Show(FontChoice font, CharacterSet set) {
    msx_->setChecked(font == FontChoice::Msx);
    system_->setChecked(font == FontChoice::System);
    const QString note = MsxFontNote(set);
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

}  // namespace quillon
