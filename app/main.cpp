// makeover: the game binary. Parses the command line and runs the game (game_loop.h).
#include "app/game_loop.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto rc = app::ParseOptions(argc, argv, options)) return *rc;
    return app::RunGame(options);
}
