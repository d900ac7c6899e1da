#include "TokenizedSave.h"

#include "ChosenFileWriter.h"
#include "load/TokenizedProgram.h"
#include "shared/ProgramKind.h"
#include "window/app/Dialogs.h"
#include "window/app/Latin1Text.h"

namespace quillon {

namespace {

const QString TokenizedTitle = QStringLiteral("Save Tokenized Program As");

}  // namespace

bool TokenizeOrTell(Dialogs& dialogs, QWidget* parent, const QString& title,
                    const ByteSource& source, std::string_view name, std::string& program) {
    TokenizeResult result = TokenizedProgramOf(source, KindOfProgram(source, name));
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
