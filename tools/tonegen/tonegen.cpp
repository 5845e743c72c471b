// Placeholder tones: decaying sines of the right pitch and length until the real synthesiser lands.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int lengths[] = {6244, 5897, 5570, 5260, 4969, 4694, 4434, 4189};
  for (int lamp = 1; lamp <= 8; ++lamp) {
    int n = lengths[lamp - 1];
    double f = 65.41 * std::pow(2.0, -(8 - lamp) / 12.0);
    std::vector<int16_t> s(n);
    for (int i = 0; i < n; ++i)
      s[i] = (int16_t)(12000 * std::sin(2 * M_PI * f * i / 44100.0) * (1.0 - double(i) / n));
    std::vector<uint8_t> b;
    auto p32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) b.push_back((v >> (8 * k)) & 255); };
    auto p16 = [&](uint16_t v) { b.push_back(v & 255); b.push_back(v >> 8); };
    b.insert(b.end(), {'R', 'I', 'F', 'F'}); p32(36 + 2 * n);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}); p32(16); p16(1); p16(1);
    p32(44100); p32(88200); p16(2); p16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'}); p32(2 * n);
    for (int16_t v : s) p16((uint16_t)v);
    std::ofstream(std::string(argv[1]) + "/" + std::to_string(202 - lamp) + ".wav", std::ios::binary)
        .write((const char*)b.data(), b.size());
  }
  return 0;
}
