#pragma once

#include <QFont>

#include <functional>
#include <memory>

#include "charset/CharacterSet.h"
#include "settings/Prefs.h"
#include "window/app/ListingController.h"

class QActionGroup;
class QCheckBox;
class QMenu;

namespace quillon {

class FontMenu;
class LineClassifier;
class ListingDocument;
class OpenedFile;
class ProgramState;

// How the listing is shown, each choice kept in the preferences: word wrap
// (the check box, and the same switch in the listing's menu), colours, the
// zoom keys and Ctrl with the wheel, the character set and the font.
class ViewOptions : public ListingController {
  public:
    // rebuild makes the listing area anew, which a change of wrap needs.
    // reread loads the open file again, which a change of the reading of
    // ASCII listings needs.
    ViewOptions(QWidget& window, QCheckBox& wrapBox, ListingDocument& pane, TPrefs& prefs,
                const ProgramState& state, const OpenedFile& opened, const HandlerGuard& guard,
                std::function<void()> rebuild, std::function<void()> reread);
    ~ViewOptions() override;

    static constexpr int ListingPointSize = 8;
    static constexpr int MinZoom = 1 - ListingPointSize;
    static constexpr int MaxZoom = 72 - ListingPointSize;

    // The listing's "Character set" menu: shows the listing in set and
    // remembers the choice.
    void ChooseCharacterSet(CharacterSet set);
    // The listing's "Font" menu: draws the listing in the MSX's letters or
    // the system's font and remembers the choice.
    void ChooseFont(FontChoice font);
    // Makes the listing's font steps points larger (negative: smaller), within
    // MinZoom and MaxZoom; Prefs().Zoom keeps it for this run and the next.
    // With the MSX font, steps whole pixels per MSX pixel instead, within
    // MinMsxScale and MaxMsxScale, kept in Prefs().MsxScale.
    void ZoomListing(int steps);
    // Back to the usual size.
    void ResetZoom();
    // The listing's font: its usual size changed by Prefs().Zoom, or the
    // MSX font of the set at Prefs().MsxScale.
    QFont ListingFont() const;
    // Brings a zoom and an MSX scale read from the preferences within range.
    void KeepZoomInRange();
    // Colours the listing as Prefs().Colours says while the pane shows a
    // program, not the message of a load that failed.
    void ColourListing();
    // The context menu's "Read listings as MSX-BASIC does": whether loads
    // read an ASCII listing's keywords from its crunched lines, kept in the
    // preferences as AsciiScan=msx.
    bool ReadsListingsAsMsx() const { return prefs_.MsxReading; }
    void SetMsxReading(bool on);

    void FitView(ListingWidget& view) override;
    void ViewShown(ListingWidget& view) override;
    QList<QAction*> MenuActions() const override;

  private:
    void WrapClicked();
    // The context menu's Colours: the listing in colour or plain.
    void ColoursClicked();
    void ColourListing(ListingWidget& view);
    // The "Character set" submenu of the listing's menu, one checkable item
    // per offered set.
    void CreateCharacterSetMenu();
    void CreateZoomShortcuts();

    QWidget& window_;
    QCheckBox& wrapBox_;
    ListingDocument& pane_;
    TPrefs& prefs_;
    const OpenedFile& opened_;
    const HandlerGuard& guard_;
    std::function<void()> rebuild_;
    std::function<void()> reread_;
    const ProgramState& state_;
    QFont systemFont_;
    // Tell the parts of the listing's lines apart for their colours: by the
    // scanner's rules, or as MSX-BASIC reads a listing's lines.
    std::unique_ptr<LineClassifier> classifier_;
    std::unique_ptr<LineClassifier> msxClassifier_;
    QAction* wrapAction_ = nullptr;
    QAction* coloursAction_ = nullptr;
    QAction* msxReadingAction_ = nullptr;
    QActionGroup* charsetActions_ = nullptr;
    // Not child widgets: the window's children are its controls.
    std::unique_ptr<QMenu> charsetMenu_;
    std::unique_ptr<FontMenu> fontMenu_;
};

}  // namespace quillon
