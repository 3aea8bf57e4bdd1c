// Cold starts of several commands, taken in turns: one run of each command a round, so that the
// machine's drifting speed (it can halve within minutes) weighs on every command alike, and the
// ratio of each command to the first is taken within each round.
//
//   cold_start RUNS COMMAND [ARGUMENT...] [-- COMMAND [ARGUMENT...]]...
//   e.g. cold_start 500 /bin/true -- /usr/bin/units -t '1 mile' km -- build/zelkor --help
//
// Each run is a whole process: spawned with its output thrown away, and waited for. A command is
// a path (no search of PATH) and must exit with 0. After a few rounds unmeasured, prints for each
// command its median time and the middle 80 % of its times, in milliseconds, and its ratio to the
// first command: the ratio of the medians, and the median of the ratios taken round by round.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kUnmeasuredRounds = 20;

using Command = std::vector<char*>; // argv, ending with nullptr

// The commands between the "--" separators.
std::vector<Command> CommandsOf(int argc, char** argv) {
    std::vector<Command> commands(1);
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            commands.emplace_back();
            continue;
        }
        commands.back().push_back(argv[i]);
    }
    for (Command& command : commands)
        command.push_back(nullptr);
    return commands;
}

// One whole run, in milliseconds; exits the benchmark when the command fails.
double TimeOneRun(const Command& command, posix_spawn_file_actions_t* quiet) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, command[0], quiet, nullptr, command.data(), environ) != 0) {
        std::fprintf(stderr, "cold_start: cannot start %s\n", command[0]);
        std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cold_start: %s did not exit with 0\n", command[0]);
        std::exit(2);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The value below which `share` of the values lie.
double Quantile(std::vector<double> values, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

std::string Shown(const Command& command) {
    std::string text;
    for (char* word : command)
        if (word) text += (text.empty() ? "" : " ") + std::string(word);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: cold_start RUNS COMMAND [ARGUMENT...] [-- COMMAND ...]...\n");
        return 2;
    }
    const std::vector<Command> commands = CommandsOf(argc - 2, argv + 2);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round < kUnmeasuredRounds + runs; ++round)
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const double ms = TimeOneRun(commands[c], &quiet);
            if (round >= kUnmeasuredRounds) times[c].push_back(ms);
        }

    const double firstMedian = Quantile(times[0], 0.5);
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::vector<double> ratios;
        for (std::size_t r = 0; r < times[c].size(); ++r)
            ratios.push_back(times[c][r] / times[0][r]);
        const double median = Quantile(times[c], 0.5);
        std::printf("  median %6.2f ms (80 %% within %.2f to %.2f)  %5.2f x the first (median of "
                    "the rounds' ratios %5.2f)  %s\n",
                    median, Quantile(times[c], 0.1), Quantile(times[c], 0.9), median / firstMedian,
                    Quantile(ratios, 0.5), Shown(commands[c]).c_str());
    }
    posix_spawn_file_actions_destroy(&quiet);
    return 0;
}
