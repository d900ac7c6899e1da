#include "LoadStatus.h"

namespace quillon {

std::string_view LoadErrorMessage(LoadStatus status) {
    switch (status) {
        case LoadStatus::Ok: return "";
        case LoadStatus::OpenFailed: return "Error opening Input file!";
        case LoadStatus::NotMsxBasic: return "File is not an MSX-BASIC file";
        case LoadStatus::Corrupted: return "File is corrupted or contains invalid data";
        case LoadStatus::ReadFailed: return "Error reading Input file!";
        case LoadStatus::Cancelled: return "Loading cancelled";
    }
    return "";
}

}  // namespace quillon
