#include <SDL.h>

namespace eng {

// Keeps the backend library non-empty until the renderer lands; also what
// `--version` reports about the linked SDL.
int sdlLinkedVersion() {
    SDL_version v;
    SDL_GetVersion(&v);
    return v.major * 10000 + v.minor * 100 + v.patch;
}

} // namespace eng
