#include "platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <mutex>
#include <thread>

namespace platform {

namespace {
struct Preload {
    std::mutex mutex;
    std::thread reader;
    // Joined at exit when nothing awaited it.
    ~Preload() { join(); }
    void join() {
        std::lock_guard lock(mutex);
        if (reader.joinable()) reader.join();
    }
};

Preload& preload() {
    static Preload p;
    return p;
}

bool started = false;
}  // namespace

void preloadFontConfiguration() {
    Preload& p = preload();
    std::lock_guard lock(p.mutex);
    if (started) return;
    started = true;
    // FcInit keeps the configuration it reads as the current one; the font
    // database's own FcInit then finds it there.
    p.reader = std::thread([] { FcInit(); });
}

void awaitFontConfiguration() { preload().join(); }

}  // namespace platform
