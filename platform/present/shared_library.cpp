/*
 * Loads a library with dlopen on first need and looks its functions up by name; OpenBeside runs
 * such work on threads of its own.
 */
#include "platform/present/shared_library.h"

#include <dlfcn.h>

#include <thread>
#include <vector>

namespace present {

bool SharedLibrary::Open() {
    std::call_once(once_, [this] {
        // RTLD_NOW: a missing function shows here, not in the middle of a frame.
        handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            // dlerror clears its message once read, so it is called a single time.
            const char* why = ::dlerror();
            error_ = why ? why : "cannot be opened";
        }
    });
    return handle_ != nullptr;
}

void* SharedLibrary::Lookup(const char* symbol) {
    // After a failed open this returns early, keeping the reason in error_.
    if (!Open()) return nullptr;
    void* address = ::dlsym(handle_, symbol);
    if (!address) error_ = std::string(soname_) + " has no " + symbol;
    return address;
}

void OpenBeside(void (*open)()) {
    struct Threads {
        std::mutex lock;
        std::vector<std::thread> all;
        // Runs at process exit; destroying a thread still joinable would call std::terminate.
        ~Threads() {
            for (std::thread& t : all) t.join();
        }
    };
    static Threads threads;
    std::lock_guard guard(threads.lock);
    threads.all.emplace_back(open);
}

}  // namespace present
