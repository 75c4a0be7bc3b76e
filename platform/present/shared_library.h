// A system library opened at its first use instead of at program start: the loader
// maps and relocates a library and everything it depends on before main, which is
// most of a start-up when the library is large (librsvg with cairo and pango, SDL_mixer
// with its codecs) and a later start does not need it before the first frame.
//
//   static SharedLibrary mixer("libSDL2_mixer-2.0.so.0");
//   if (mixer.Open()) auto* open = mixer.Find<decltype(Mix_OpenAudio)>("Mix_OpenAudio");
//
// Open() tries once; a library that cannot be opened (or lacks a function) stays
// closed, with the loader's reason in error(). Safe to call from several threads.
#pragma once

#include <mutex>
#include <string>

namespace present {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname) : soname_(soname) {}
    bool Open();
    // The function's address, or nullptr (and error() says why).
    template <class F>
    F* Find(const char* symbol) {
        return reinterpret_cast<F*>(Lookup(symbol));
    }
    // Sets `fn` to the function `symbol` (nullptr when absent); whether it was found.
    //   bool all = lib.Bind(api.Open, "Lib_Open") & lib.Bind(api.Close, "Lib_Close");
    template <class F>
    bool Bind(F*& fn, const char* symbol) {
        fn = Find<F>(symbol);
        return fn != nullptr;
    }
    const std::string& error() const { return error_; }
    const char* soname() const { return soname_; }

private:
    void* Lookup(const char* symbol);
    const char* soname_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

// Runs `open` (a library's opening and its look-ups, which wait for each other by
// themselves) on a thread of its own, so a start that will need the library soon maps
// and relocates it beside its other work. Each thread is joined at exit, so the
// process never ends inside the loader.
void OpenBeside(void (*open)());

}  // namespace present
