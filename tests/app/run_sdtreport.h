#pragma once

// Runs the built sdtreport binary as a script would and keeps its three outputs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;
};

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(fd);
    return text;
}

// output, where given, is the file standard output goes to instead of the
// outcome; kClosedOutput starts the child with standard output closed.
inline const std::string kClosedOutput = "closed";

// Runs args[0] with the rest as its arguments.
ProgramRun RunProgram(std::vector<std::string> args, std::vector<std::string> env, const std::string& input,
                      const std::string& output)
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Both outputs go to files, so neither pipe can fill up and block the child.
    char outName[] = "/tmp/sdtreport-out-XXXXXX";
    char errName[] = "/tmp/sdtreport-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    if (output == kClosedOutput) {
        posix_spawn_file_actions_addclose(&actions, 1);
    } else if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    }
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = 0;
    ProgramRun o;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    o.out = ReadAll(outFd);
    o.err = ReadAll(errFd);
    unlink(outName);
    unlink(errName);
    return o;
}

ProgramRun RunSdtreport(std::vector<std::string> args, std::vector<std::string> env = {"LC_ALL=C.UTF-8"},
                        const std::string& input = "/dev/null", const std::string& output = "")
{
    args.insert(args.begin(), SDTREPORT_PATH);
    return RunProgram(std::move(args), std::move(env), input, output);
}

}  // namespace
