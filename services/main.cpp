// zarvo-services: the stand-ins of the language-model and text-to-image services as a program,
// and, when asked for with --backend-port, the stand-in game backend on a port of its own.
//   zarvo-services [--port N] [--key K] [--fault endpoint=items]... [--slides N] [--picture WxH]
//                  [--backend-port N [--backend-title ID]... [--backend-fault Call=items]...]
// Prints one line with the address once it listens (a second one for the backend), then serves
// until SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/BackendNewsFile.h"
#include "services/BackendServer.h"
#include "services/StandInServer.h"

namespace {

using zarvo::services::BackendFault;
using zarvo::services::BackendServer;
using zarvo::services::Fault;
using zarvo::services::StandInServer;

// Returns the exit status for a bad command line, so main can report and leave in one statement.
// It writes to stderr, which keeps stdout for the address lines.
int Usage(std::string_view problem) {
    std::cerr << "zarvo-services: " << problem << "\n"
              << "usage: zarvo-services [--port N] [--key K] [--fault endpoint=items]...\n"
              << "                      [--slides N] [--picture WxH]\n"
              << "                      [--backend-port N [--backend-title ID]... [--backend-fault "
                 "Call=items]...]\n"
              << "                      [--backend-news FILE]\n"
              << "  endpoints: moderation, chat, image\n"
              << "  items, joined by ',': status:N delay:MS truncate garbage noreply mode:NAME\n"
              << "  backend items: status:N delay:MS truncate garbage noreply notauthenticated\n"
              << "                 clientstatsnotallowed throttled[:S]\n";
    return 2;
}

// Takes digits only, so signs and blanks are refused. The five-digit limit comes before stoi
// because it keeps the value at 99999 or less, which cannot overflow. 0 passes and asks for a free
// port. `port` is already overwritten when 70000 is refused, so a caller must not use it after
// false.
bool ParsePort(std::string_view text, int& port) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    port = std::stoi(std::string(text));
    return port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    StandInServer::Options options;
    // Faults are collected here and handed over once the server exists. A list rather than a map
    // keeps the order of the command line.
    std::vector<std::pair<std::string, Fault>> faults;
    BackendServer::Options backendOptions;
    bool backendWanted = false;
    std::vector<std::pair<std::string, BackendFault>> backendFaults;
    std::vector<zarvo::services::BackendNewsItem> backendNews;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Tested before a value is demanded, since these flags take none. The status Usage returns
        // is dropped, because asking for help is no error.
        if (flag == "--help" || flag == "-h") {
            Usage("serves the language-model and text-to-image stand-ins on 127.0.0.1");
            return 0;
        }
        // The remaining flags take a value, so the next argument is consumed before the flag is
        // recognised. An unknown flag at the very end is therefore reported as a missing value.
        if (i + 1 >= argc) return Usage("missing value after " + std::string(flag));
        const std::string_view value = argv[++i];
        if (flag == "--port") {
            if (!ParsePort(value, options.port)) return Usage("not a port: " + std::string(value));
        } else if (flag == "--key") {
            if (value.empty()) return Usage("the key must not be empty");
            options.key = std::string(value);
        } else if (flag == "--fault") {
            std::string endpoint;
            Fault fault;
            if (!zarvo::services::ParseFaultSpec(value, endpoint, fault)) {
                return Usage("not a fault: " + std::string(value));
            }
            faults.emplace_back(std::move(endpoint), std::move(fault));
        } else if (flag == "--slides") {
            if (!zarvo::services::ParseContentSlides(value, options.deck.contentSlides))
                return Usage("not a number of slides (1..200): " + std::string(value));
        } else if (flag == "--picture") {
            if (!zarvo::services::ParsePictureSize(value, options.deck.pictureWidth,
                                                   options.deck.pictureHeight))
                return Usage("not a picture size WxH (sides 16..8192): " + std::string(value));
        } else if (flag == "--backend-port") {
            if (!ParsePort(value, backendOptions.port))
                return Usage("not a port: " + std::string(value));
            backendWanted = true;
        } else if (flag == "--backend-title") {
            if (value.empty()) return Usage("the title id must not be empty");
            backendOptions.titleIds.emplace_back(value);
        } else if (flag == "--backend-fault") {
            std::string call;
            BackendFault fault;
            if (!zarvo::services::ParseBackendFaultSpec(value, call, fault)) {
                return Usage("not a backend fault: " + std::string(value));
            }
            backendFaults.emplace_back(std::move(call), fault);
        } else if (flag == "--backend-news") {
            std::string error;
            if (!zarvo::services::ReadNewsFile(std::string(value), backendNews, error))
                return Usage(error);
        } else {
            return Usage("unknown flag " + std::string(flag));
        }
    }
    // Checked after the loop so that the flags may come in any order.
    if (!backendWanted && (!backendOptions.titleIds.empty() || !backendFaults.empty())) {
        return Usage("--backend-title and --backend-fault need --backend-port");
    }

    // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees
    // the signals. A shell starting us in the background sets SIGINT to be ignored, and an ignored
    // signal never reaches sigwait, so the default disposition comes back first.
    std::signal(SIGINT, SIG_DFL);
    // Both dispositions are set before the mask, while the process still has one thread of its own
    // making.
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must stay ahead of the servers' Start calls. A thread started earlier would have the signals
    // unblocked, and one delivered there would end the process without the Stop calls below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    StandInServer server(options);
    // Set before Start, so the very first request already meets them.
    for (auto& [endpoint, fault] : faults) server.SetFault(endpoint, std::move(fault));
    if (!server.Start()) {
        std::cerr << "zarvo-services: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    // Prints the port actually bound, which differs from options.port when that is 0. std::endl
    // flushes, so a script reading through a pipe sees the line at once and can wait for it.
    std::cout << "zarvo-services listening on 127.0.0.1:" << server.port() << std::endl;

    // Stays empty unless a backend was asked for. Being declared after `server`, it is destroyed
    // before it.
    std::optional<BackendServer> backend;
    if (backendWanted) {
        backend.emplace(backendOptions);
        for (auto& [call, fault] : backendFaults) backend->SetFault(call, fault);
        backend->SetNews(backendNews);
        // A failure here ends the whole program with status 1, although the first server has
        // already announced its address. A script that needs both must wait for the second line.
        if (!backend->Start()) {
            std::cerr << "zarvo-services: cannot listen on 127.0.0.1:" << backendOptions.port
                      << " for the backend\n";
            server.Stop();
            return 1;
        }
        std::cout << "zarvo-backend listening on 127.0.0.1:" << backend->port() << std::endl;
    }

    int received = 0;
    // The main thread sleeps here while the servers' own threads do the work. A signal that came
    // during start-up stayed pending because of the mask, so it is picked up now and not lost.
    // Either signal leads to the same orderly stop and exit status 0.
    sigwait(&stopSignals, &received);
    if (backend) backend->Stop();
    server.Stop();
    return 0;
}
