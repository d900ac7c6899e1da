#include "ViewerApp.h"

// Command-line arguments are left to Qt; the viewer itself reads none.
int main(int argc, char** argv) {
    return quillon::RunViewer(argc, argv);
}
