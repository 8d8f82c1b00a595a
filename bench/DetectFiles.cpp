// Prints the detector's verdict on each file named, for scripts/evaluate-detector:
// the encoding's name, "sure" or "unsure:" and the runner-up's name, and the path.
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "CodeTables.h"
#include "Detector.h"

int main(int argc, char** argv) {
    std::vector<std::uint8_t> buffer(1 << 16);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::FILE* file = std::fopen(argv[i], "rb");
        if (file == nullptr) {
            std::perror(argv[i]);
            status = 1;
            continue;
        }
        velmora::Detector detector;
        std::size_t count = 0;
        while ((count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) detector.Feed({buffer.data(), count});
        std::fclose(file);
        const velmora::Detection d = detector.Result();
        std::string certainty = "sure";
        if (!d.sure) certainty = "unsure:" + std::string(velmora::NameOf(d.runnerUp));
        std::printf("%s\t%s\t%s\n", std::string(velmora::DetectedName(d)).c_str(), certainty.c_str(), argv[i]);
    }
    return status;
}
