// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Writes the example airborne survey: a small magnetic and radiometric survey of 12 east-west flight lines,
// 250 fiducials each, with line, fiducial, MGA easting and northing, elevation, the total magnetic intensity,
// the four radiometric channels and the flight's radar altitude. The values follow a few buried bodies, so the
// colour column and the value bars show something worth looking at. Fixed seed: every build writes the same file.

#include <cmath>
#include <cstdio>
#include <random>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example_survey OUTPUT.csv\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::mt19937 random(14);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::fputs("Line,Fid,Easting,Northing,Elevation,RadarAlt,TMI,K_pct,Th_ppm,U_ppm,TC\r\n", out);
    const int lines = 12;
    const int stations = 250;
    double fiducial = 1000.0;
    for (int l = 0; l < lines; ++l) {
        const int line = 1010 + l * 10;
        const bool eastward = l % 2 == 0;
        const double northing = 6512400.0 + l * 100.0;
        for (int s = 0; s < stations; ++s) {
            const int station = eastward ? s : stations - 1 - s;
            const double easting = 452000.0 + station * 20.0 + noise(random) * 0.8;
            const double north = northing + noise(random) * 2.5;
            const double x = (easting - 454500.0) / 1000.0;
            const double y = (north - 6512950.0) / 1000.0;
            const double elevation = 312.0 + 18.0 * std::sin(x * 1.3) + 9.0 * std::cos(y * 2.1) + noise(random);
            const double radar = 60.0 + 4.0 * noise(random);
            // A dipole-like magnetic body and a regional gradient.
            const double body = 850.0 * std::exp(-((x - 0.6) * (x - 0.6) + (y + 0.1) * (y + 0.1)) / 0.18) -
                                310.0 * std::exp(-((x - 0.9) * (x - 0.9) + (y + 0.3) * (y + 0.3)) / 0.12);
            const double tmi = 57650.0 + 14.0 * x - 6.0 * y + body + noise(random) * 1.5;
            // A potassic alteration zone.
            const double alteration = std::exp(-((x + 1.2) * (x + 1.2) + (y - 0.2) * (y - 0.2)) / 0.4);
            const double k = std::max(0.05, 1.1 + 2.2 * alteration + noise(random) * 0.12);
            const double th = std::max(0.5, 9.5 + 3.0 * std::sin(x) + noise(random) * 0.9);
            const double u = std::max(0.1, 1.8 + 0.9 * alteration + noise(random) * 0.35);
            const double tc = 13.08 * k + 0.5 * th + 2.0 * u;
            std::fprintf(out, "%d,%.1f,%.2f,%.2f,%.1f,%.1f,%.2f,%.3f,%.2f,%.2f,%.2f\r\n", line, fiducial, easting,
                         north, elevation, radar, tmi, k, th, u, tc);
            fiducial += 1.0;
        }
        fiducial += 37.0;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
