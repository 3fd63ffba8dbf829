// Part of every program that is built with the address sanitizer.
#include <sanitizer/lsan_interface.h>

// GLib gives up a table that it made while it was loaded, on purpose. So what the libraries allocate before the
// program's own first constructor is not counted; everything after it is.
[[gnu::section(".preinit_array"), gnu::used]] static void (*const s_stopCounting)() = [] { __lsan_disable(); };

[[gnu::constructor(101)]] static void StartCounting()
{
    __lsan_enable();
}

// The leak check misreads the thread-local storage of libraries that are loaded late, and crashes on it. Libraries
// built without frame pointers are unwound the slow way, so that a suppression can name them.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0:fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return
        // ImageMagick's PNM reader forgets a string of its own when it only pings a picture.
        "leak:coders/pnm.so\n"
        // A library that is loaded late, as a media plugin and what it needs are, allocates in its initialisers as
        // the libraries of the start do, and is left out in the same way.
        "leak:_dl_init\n"
        // Qt's bridge to the accessibility bus now and then leaves a small block of its own behind at the end.
        "leak:QSpi\n";
}
