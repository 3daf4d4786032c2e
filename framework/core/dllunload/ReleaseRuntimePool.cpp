// Linked into every DLL of the system. Each DLL carries its own copy of the
// C++ runtime, whose start-up sets aside an emergency pool for exceptions
// thrown when memory runs out (73 KB on x86_64) and never gives it back. A
// DLL loaded and unloaded again and again (the browser of each HTML window,
// an SDK reloaded per run, a plug-in whose index is rebuilt) would leave a
// pool behind every time: the runtime's own release hook returns it as the
// DLL unloads, after the DLL's other objects have gone.
namespace __gnu_cxx {
void __freeres();
}

namespace {

struct RuntimePoolRelease {
  ~RuntimePoolRelease() { __gnu_cxx::__freeres(); }
};

// Constructed before the DLL's other objects (init_priority), so destroyed
// after them: an exception thrown by one of their destructors still finds
// the pool.
RuntimePoolRelease release __attribute__((init_priority(101)));

}  // namespace
