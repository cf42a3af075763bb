// Linked into the tests and into the sanitizer build's engine. In sanitizer builds the leak
// checker runs at exit, after SDL has unloaded the OpenGL driver it opened with dlopen. Memory
// the driver keeps for its lifetime then shows up as leaks from an unknown module, which no
// suppression can name. Keeping every library loaded until exit leaves that memory reachable from
// the driver, so only the engine's own leaks are reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
