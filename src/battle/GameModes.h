#pragma once

enum GameModes {
    Main = 1, ///< free play
    Gate = 2, ///< stage campaign
};

enum GameSubModes {
    Classic = 1,
    Thunder = 2,
};
