// Loads a shared library by path, as a plugin host would, so that only the
// library's own run path can resolve what it links.
#include <dlfcn.h>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: loadprobe LIBRARY\n");
        return 2;
    }
    if (!dlopen(argv[1], RTLD_NOW | RTLD_LOCAL)) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    std::printf("loaded\n");
    return 0;
}
