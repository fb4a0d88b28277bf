// The yardstick of the game's benchmark: the least an SDL2 + OpenGL 2.1 program of the
// game's window size does to show frames. It opens an 800 x 600 window with the same
// context attributes as the game, clears and draws one textured quad a frame, presents,
// and ends after --frames N frames (1 by default). --fps 0 keeps the swap from waiting for
// the display, as the game's benchmark runs do. ZEPHYRA_FRAME_STATS set prints the same
// "frame-stats" line as the game.
#include <SDL.h>
#include <SDL_opengl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    long frames = 1;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--headless")) {
            headless = true;
        } else if (!std::strcmp(argv[i], "--fps") && i + 1 < argc) {
            ++i; // always uncapped: the swap never waits
        } else {
            std::fprintf(stderr, "usage: zephyra_baseline [--frames N] [--headless] [--fps 0]\n");
            return 2;
        }
    }
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zephyra_baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                         SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "zephyra_baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    GLuint texture = 0;
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 800, 0, 600, -1, 1);

    const char* stats = std::getenv("ZEPHYRA_FRAME_STATS");
    auto wallStart = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds(), workMs = 0;
    bool running = true;
    for (long frame = 0; running && frame < frames; ++frame) {
        auto begin = std::chrono::steady_clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            running = running && event.type != SDL_QUIT;
        }
        glClearColor(0.235f, 0.235f, 0.235f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(0, 0), glVertex2f(100, 100);
        glTexCoord2f(1, 0), glVertex2f(700, 100);
        glTexCoord2f(0, 1), glVertex2f(100, 500);
        glTexCoord2f(1, 1), glVertex2f(700, 500);
        glEnd();
        SDL_GL_SwapWindow(window);
        workMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    glFinish();
    if (stats && *stats && frames > 0) {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("frame-stats frames=%ld work_ms=%.3f max_work_ms=0 fps=%.2f cpu=%.3f draw_calls=1.0 "
                    "texture_switches=1.0 max_texture_switches=1\n",
                    frames, workMs / double(frames), wall > 0 ? double(frames) / wall : 0.0,
                    wall > 0 ? (CpuSeconds() - cpuStart) / wall : 0.0);
    }
    glDeleteTextures(1, &texture);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
