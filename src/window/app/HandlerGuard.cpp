#include "HandlerGuard.h"

#include <exception>
#include <new>

#include "Dialogs.h"
#include "WindowTitle.h"

namespace quillon {

void HandlerGuard::TellFailure() const {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        dialogs_.ShowError(&window_, StandardTitle(),
                           QStringLiteral("Not enough memory for this file."));
    } catch (const std::exception& e) {
        dialogs_.ShowError(&window_, StandardTitle(), QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace quillon
