// Part of every program that is built with the thread sanitizer.
//
// The system's libraries are not built with it. They hand memory from thread to thread with futexes and atomics that
// it cannot see, so what they allocate, copy and free through the functions that it intercepts would be taken for
// races. The accesses of those functions are not checked; the reads and writes of our own code, and the locks and
// threads of all code, are. A lock cycle is reported with the places where both of its locks were taken.
extern "C" const char* __tsan_default_options()
{
    return "ignore_interceptors_accesses=1:second_deadlock_stack=1";
}

// Lock cycles that the libraries make among their own locks, in orders that they keep.
extern "C" const char* __tsan_default_suppressions()
{
    return
        // FFmpeg's frame threads, and GStreamer's video decoder that waits for them.
        "deadlock:libavcodec.so\n"
        // GStreamer's pad, task and element locks.
        "deadlock:libgstreamer-1.0.so\n"
        // libdbus's connection and dispatch locks.
        "deadlock:libdbus-1.so\n";
}
