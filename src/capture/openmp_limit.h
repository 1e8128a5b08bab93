#pragma once

namespace morvale {

// Tesseract's OpenMP threads fight each other on small machines (about three times slower on two
// cores). The OpenMP runtime reads its thread limit once, when it is loaded, so the limit has to be in
// the environment before the process starts: when it is missing, this sets it and starts the program
// again in place. Call first thing in main(). Returns only when the limit is in effect or cannot be set.
void ensureSingleThreadedRecognition(char** argv);

} // namespace morvale
