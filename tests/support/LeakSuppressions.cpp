// Fontconfig keeps the configuration it parses on first use for the whole life of the process;
// the sanitizer build's leak checker is told so, and of nothing else. The stack of such a block
// often ends inside fontconfig (built without frame pointers), so the library is named.
// (Pango's own font caches are released at exit by the renderer.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
