// Times a program's start from outside, on the X display in DISPLAY: from just before its exec
// to its first top-level window being mapped, and to that window's first paint being finished,
// and reads its peak resident memory at both moments and the processor time it has used by the
// first paint (less moved by other programs on the machine than the times on the clock). The
// program needs no hook: the map is seen as a MapNotify on the root window, the paint through
// the X DAMAGE extension (the first paint is finished once the damage reported on the window
// covers all of it).
//
//     ombrel-startup-probe [--timeout SECONDS] PROGRAM [ARGUMENTS...]
//
// Prints one line "MAP_US PAINT_US MAP_PEAK_KIB PAINT_PEAK_KIB PAINT_CPU_US", then ends the
// program with SIGTERM. Exits with 1 when the program ends or the timeout passes before its first
// paint, 2 on a usage or display error.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long long microsecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// The peak resident set of process `pid` so far, in KiB (VmHWM), or -1 when unreadable.
long long peakResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::atoll(line.c_str() + 6);
        }
    }
    return -1;
}

// The processor time all threads of process `pid` have used so far, in microseconds, or -1.
long long processorMicroseconds(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    long long nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        long long onProcessor = 0;
        if (std::ifstream(task.path() / "schedstat") >> onProcessor) {
            nanoseconds += onProcessor;
        }
    }
    return error ? -1 : nanoseconds / 1000;
}

// Which pixels of a window the damage reports have covered so far.
class Coverage {
  public:
    Coverage(int width, int height)
        : width_(width),
          height_(height),
          covered_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false),
          left_(covered_.size()) {}

    void add(int x, int y, int width, int height) {
        for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
            for (int column = std::max(x, 0); column < std::min(x + width, width_); ++column) {
                const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(column);
                if (!covered_[at]) {
                    covered_[at] = true;
                    --left_;
                }
            }
        }
    }

    bool complete() const { return left_ == 0; }

  private:
    int width_;
    int height_;
    std::vector<bool> covered_;
    std::size_t left_;
};

struct Measurement {
    long long mapUs = -1;
    long long paintUs = -1;
    long long mapPeakKib = -1;
    long long paintPeakKib = -1;
    long long paintCpuUs = -1;
};

class Probe {
  public:
    explicit Probe(xcb_connection_t* connection) : connection_(connection) {}

    bool prepare() {
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present) {
            std::fputs("ombrel-startup-probe: the display has no DAMAGE extension\n", stderr);
            return false;
        }
        damageNotify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        return true;
    }

    std::optional<Measurement> run(char** command, std::chrono::seconds timeout) {
        const Clock::time_point start = Clock::now();
        if (posix_spawnp(&child_, command[0], nullptr, nullptr, command, environ) != 0) {
            std::perror("ombrel-startup-probe: cannot start the program");
            return std::nullopt;
        }
        Measurement measured;
        const int descriptor = xcb_get_file_descriptor(connection_);
        while (measured.paintUs < 0) {
            const long long leftMs = timeout.count() * 1000 - microsecondsSince(start) / 1000;
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
                xcb_poll_for_event(connection_), &std::free);
            if (!event) {
                if (xcb_connection_has_error(connection_) != 0 || leftMs <= 0 || ended()) {
                    break;
                }
                pollfd waiting{descriptor, POLLIN, 0};
                poll(&waiting, 1, static_cast<int>(std::min(leftMs, 100LL)));
                continue;
            }
            handle(*event, start, measured);
        }
        stop();
        if (measured.paintUs < 0) {
            std::fputs("ombrel-startup-probe: no first paint seen\n", stderr);
            return std::nullopt;
        }
        return measured;
    }

  private:
    void handle(const xcb_generic_event_t& event, Clock::time_point start, Measurement& measured) {
        const std::uint8_t type = event.response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, long before the program can paint into it.
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            if (created.parent == root_) {
                xcb_damage_create(connection_, xcb_generate_id(connection_), created.window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(connection_);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            if (window_ == XCB_NONE && mapped.event == root_ && !mapped.override_redirect) {
                measured.mapUs = microsecondsSince(start);
                measured.mapPeakKib = peakResidentKib(child_);
                window_ = mapped.window;
            }
        } else if (type == damageNotify_) {
            const auto& damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            if (window_ == XCB_NONE || damaged.drawable != window_) {
                return;
            }
            if (!coverage_) {
                coverage_.emplace(damaged.geometry.width, damaged.geometry.height);
            }
            coverage_->add(damaged.area.x, damaged.area.y, damaged.area.width, damaged.area.height);
            if (coverage_->complete()) {
                measured.paintUs = microsecondsSince(start);
                measured.paintPeakKib = peakResidentKib(child_);
                measured.paintCpuUs = processorMicroseconds(child_);
            }
        }
    }

    bool ended() {
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            child_ = -1;
            return true;
        }
        return false;
    }

    void stop() {
        if (child_ > 0) {
            kill(child_, SIGTERM);
            waitpid(child_, nullptr, 0);
            child_ = -1;
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    std::uint8_t damageNotify_ = 0;
    std::optional<Coverage> coverage_;
    pid_t child_ = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    std::chrono::seconds timeout{30};
    if (argc > 2 && std::string_view(argv[1]) == "--timeout") {
        timeout = std::chrono::seconds(std::atoi(argv[2]));
        first = 3;
    }
    if (first >= argc) {
        std::fputs("usage: ombrel-startup-probe [--timeout SECONDS] PROGRAM [ARGUMENTS...]\n",
                   stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("ombrel-startup-probe: cannot open the display\n", stderr);
        return 2;
    }
    Probe probe(connection);
    if (!probe.prepare()) {
        xcb_disconnect(connection);
        return 2;
    }
    const std::optional<Measurement> measured = probe.run(argv + first, timeout);
    xcb_disconnect(connection);
    if (!measured) {
        return 1;
    }
    std::printf("%lld %lld %lld %lld %lld\n", measured->mapUs, measured->paintUs,
                measured->mapPeakKib, measured->paintPeakKib, measured->paintCpuUs);
    return 0;
}
