#include "window/app/ViewerApp.h"

// QApplication takes Qt's own options; the viewer reads --help, --version and
// the one FILE to open.
int main(int argc, char** argv) {
    return quillon::RunViewer(argc, argv);
}
