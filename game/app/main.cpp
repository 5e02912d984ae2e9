#include "game/app/gameapp.h"

int main(int argc, char* argv[]) { return fortwar::GameEntryPoint(argc, argv); }
