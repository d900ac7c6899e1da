#pragma once

namespace quillon {

class MainWindow;

// The program: sets up the window and runs it until Quit or the close box.
int RunViewer(int argc, char** argv);

// Runs the event loop of the set-up window, then writes the preferences.
// Always gives exit status 0.
int RunEventLoop(MainWindow& window);

}  // namespace quillon
