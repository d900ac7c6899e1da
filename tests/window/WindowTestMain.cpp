#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// QUILLON_OWN_DISPLAY names the script that runs a command on an X display of
// its own (on-own-display.sh): the suite then runs again under it, on the
// xcb platform, which lets CTest register every case a second time for a
// real display. Nothing is returned when the script cannot be run.
void RunOnOwnDisplayWhenAsked(char** argv) {
    const char* script = std::getenv("QUILLON_OWN_DISPLAY");
    if (script == nullptr || *script == '\0') return;
    std::string path = script;
    ::unsetenv("QUILLON_OWN_DISPLAY");  // the run under it is the suite itself
    std::vector<char*> command = {const_cast<char*>("bash"), path.data()};
    for (char** arg = argv; *arg != nullptr; ++arg) command.push_back(*arg);
    command.push_back(nullptr);
    ::execvp("bash", command.data());
    std::fprintf(stderr, "cannot run %s: %s\n", path.c_str(), std::strerror(errno));
    std::exit(1);
}

}  // namespace

// One QApplication for every widget test; headless unless told otherwise.
int main(int argc, char** argv) {
    RunOnOwnDisplayWhenAsked(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own dialogs, which the tests answer, on any desktop: a platform
    // theme could put the desktop's native file dialogs in their place.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
