#include "platform/engine/engine.h"
int main() { engine::Engine e; e.StepFrames(1); return 0; }
