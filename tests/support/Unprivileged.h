#pragma once

// For the tests of files a user may not read or write. Root ignores
// permission bits, so when the suite runs as root (as CI does) such a case
// runs in a child process that has become an ordinary user first.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace quillon::test {

// "nobody" on Debian; the number is used as it is, no user database is read.
inline constexpr uid_t UnprivilegedId = 65534;
// The child's status when it could become the user but not run the test.
inline constexpr int RunFailed = 126;

// A fresh directory of its own under /tmp, mode 0755, so that every user can
// reach the files in it (the temporary directory of the environment may be
// one only its owner can enter).
inline std::filesystem::path MakeSharedTempDir(const std::string& prefix) {
    std::string name = "/tmp/" + prefix + "-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp " << name << ": " << std::strerror(errno);
        return {};
    }
    ::chmod(name.c_str(), 0755);
    return name;
}

// Runs body as this process when it is not root. As root, runs the current
// test again in a new run of this test program that has become the
// unprivileged user, with no supplementary groups; there the test makes its
// own files as that user and reaches body. A new run rather than a forked
// copy: a copy would share the window tests' connection to the X display,
// which two processes cannot use. The child's failed checks are printed by
// it and fail the test here. When root cannot become another user (no
// CAP_SETUID or CAP_SETGID) the test is skipped, saying why. Call it as the
// only statement of a test: what comes before it runs in both processes.
inline void RunAsUnprivilegedUser(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    int reason[2];
    ASSERT_EQ(::pipe2(reason, O_CLOEXEC), 0);
    std::fflush(nullptr);
    std::cout.flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork: " << std::strerror(errno);
    if (child == 0) {
        ::close(reason[0]);
        if (::setgroups(0, nullptr) != 0 ||
            ::setresgid(UnprivilegedId, UnprivilegedId, UnprivilegedId) != 0 ||
            ::setresuid(UnprivilegedId, UnprivilegedId, UnprivilegedId) != 0) {
            const std::string why =
                std::string("cannot become user 65534: ") + std::strerror(errno);
            [[maybe_unused]] const ssize_t written = ::write(reason[1], why.data(), why.size());
            ::_exit(77);
        }
        // The new run writes only its own report; its exit status says
        // whether the test passed there.
        char program[] = "/proc/self/exe";
        char* const arguments[] = {program, filter.data(), nullptr};
        ::execv(program, arguments);
        const std::string why = std::string("cannot run the test again: ") + std::strerror(errno);
        [[maybe_unused]] const ssize_t written = ::write(reason[1], why.data(), why.size());
        ::_exit(RunFailed);
    }
    ::close(reason[1]);
    std::string why;
    char buffer[256];
    for (ssize_t n; (n = ::read(reason[0], buffer, sizeof buffer)) > 0;)
        why.append(buffer, static_cast<std::size_t>(n));
    ::close(reason[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77 && !why.empty()) {
        GTEST_SKIP() << "running as root, and " << why
                     << ": no unprivileged user to check permissions with";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the case as user 65534 died, status " << status;
    ASSERT_FALSE(WEXITSTATUS(status) == RunFailed && !why.empty()) << why;
    const int exitCode = WEXITSTATUS(status);
    EXPECT_EQ(exitCode, 0) << "the case failed as user 65534 (its failures are above)";
}

}  // namespace quillon::test
