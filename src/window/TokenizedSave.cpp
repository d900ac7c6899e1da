#include "TokenizedSave.h"

#include "ChosenFileWriter.h"
#include "Dialogs.h"
#include "Latin1Text.h"
#include "load/MsxListing.h"
#include "shared/ProgramKind.h"

namespace quillon {

namespace {

const QString TokenizedTitle = QStringLiteral("Save Tokenized Program As");

}  // namespace

TokenizeResult TokenizedProgramOf(const ByteSource& source, std::string_view name) {
    if (KindOfProgram(source, name) == ProgramKind::Ascii) {
        BufferedFile file = source.Open();
        if (!file.IsOpen()) {
            TokenizeResult failed;
            failed.error = "the file could not be opened";
            return failed;
        }
        return TokenizeListing(file);
    }
    // MSX-BASIC's own listing, which reads back as the program: the
    // viewer's forms (octal in decimal, 1E6 for a single) would not.
    TokenizeResult failed;
    const std::optional<std::string> listing = MsxListingOf(source, failed.error);
    if (!listing) return failed;
    return TokenizeListing(*listing);
}

bool TokenizeOrTell(Dialogs& dialogs, QWidget* parent, const QString& title,
                    const ByteSource& source, std::string_view name, std::string& program) {
    TokenizeResult result = TokenizedProgramOf(source, name);
    if (result.Tokenized()) {
        program = std::move(result.program);
        return true;
    }
    dialogs.ShowError(parent, title,
                      QStringLiteral("The listing could not be tokenized, nothing is written:\n") +
                          Latin1(result.Message()));
    return false;
}

QString SaveTokenizedAs(Dialogs& dialogs, QWidget* parent, const ByteSource& source,
                        std::string_view name, const QString& proposed) {
    std::string program;
    if (!TokenizeOrTell(dialogs, parent, TokenizedTitle, source, name, program)) return {};
    const QString chosen =
        ChooseSaveFile(dialogs, parent, TokenizedTitle, QStringLiteral("MSX-BASIC File (.BAS)"),
                       QStringLiteral("bas"), proposed);
    if (chosen.isEmpty()) return {};
    return WriteChosenFile(dialogs, parent, TokenizedTitle, chosen, program,
                           QStringLiteral("The program"));
}

QString ProposedTokenizedName(const QString& openPath) {
    return ProposedNameBeside(openPath, QStringLiteral(".BAS"));
}

QString ProposedTokenizedName(const QString& imagePath, const std::string& member) {
    return ProposedNameBeside(imagePath, member, QStringLiteral(".BAS"));
}

void ShowNothingToTokenize(Dialogs& dialogs, QWidget* parent, const QString& file, bool cancelled) {
    ShowNothingToWrite(dialogs, parent, TokenizedTitle, QStringLiteral("tokenize"), file,
                       cancelled);
}

}  // namespace quillon
