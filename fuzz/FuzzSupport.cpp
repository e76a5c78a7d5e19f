// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every fuzz target. The targets run in a working folder of their
// own (workFolder() in FuzzSupport.h), which libFuzzer knows nothing about: it
// reads and writes the corpus folders and writes crash files while the target
// is already there. So before libFuzzer reads its command line, each path on
// it is made absolute against the folder the target was started in, and crash
// files go to that folder unless -artifact_prefix says otherwise.

#include <algorithm>
#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string absolute(const std::string& start, const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    return start + '/' + path;
}

// "-name=value" when `arg` starts with "-name=": the value, else nullptr.
const char* valueOf(const std::string& arg, const char* name) {
    const std::string flag = std::string("-") + name + '=';
    return arg.compare(0, flag.size(), flag) == 0 ? arg.c_str() + flag.size() : nullptr;
}

// The flags whose value names a file or folder (or, for seed_inputs, a comma
// separated list of files, or @file holding that list).
const char* const pathFlags[] = {"artifact_prefix",    "exact_artifact_path", "dict",
                                 "features_dir",       "merge_control_file",  "data_flow_trace",
                                 "mutation_graph_file"};

std::string withAbsolutePaths(const std::string& start, const std::string& arg) {
    if (arg.empty()) return arg;
    if (arg.front() != '-') return absolute(start, arg); // a corpus folder or an input file
    for (const char* name : pathFlags)
        if (const char* value = valueOf(arg, name))
            return std::string("-") + name + '=' + absolute(start, value);
    if (const char* value = valueOf(arg, "seed_inputs")) {
        std::string list(value), out;
        if (list.empty()) return arg;
        if (list.front() == '@') return "-seed_inputs=@" + absolute(start, list.substr(1));
        std::string::size_type from = 0;
        while (from <= list.size()) {
            const auto comma = std::min(list.find(',', from), list.size());
            if (!out.empty()) out += ',';
            out += absolute(start, list.substr(from, comma - from));
            from = comma + 1;
        }
        return "-seed_inputs=" + out;
    }
    return arg;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return 0;
    const std::string start(cwd);

    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    bool artifactPrefix = false, ownArgs = false;
    for (int i = 0; i < *argc; ++i) {
        const std::string arg((*argv)[i]);
        // After -ignore_remaining_args=1 the arguments are not libFuzzer's.
        args.push_back(i == 0 || ownArgs ? arg : withAbsolutePaths(start, arg));
        if (valueOf(arg, "artifact_prefix") || valueOf(arg, "exact_artifact_path"))
            artifactPrefix = true;
        if (arg == "-ignore_remaining_args=1") ownArgs = true;
    }
    if (!artifactPrefix) args.push_back("-artifact_prefix=" + start + '/');
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = int(args.size());
    *argv = pointers.data();
    return 0;
}
