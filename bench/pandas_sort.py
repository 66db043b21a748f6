# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorlix developers
#
# The pandas side of table_commands_bench: sort_values on the same survey columns, timed in process after the
# load (the median of five runs each), to compare with BM_NumericSort and BM_NumericSortEasting.
import statistics
import sys
import time

import pandas as pd

path = sys.argv[1] if len(sys.argv) > 1 else "/tmp/survey_1M.csv"
frame = pd.read_csv(path)
for column in ("Ch01", "Easting", "StationID"):
    times = []
    cpu = []
    for _ in range(5):
        start = time.perf_counter()
        cpu_start = time.process_time()
        frame.sort_values(column)
        times.append((time.perf_counter() - start) * 1000)
        cpu.append((time.process_time() - cpu_start) * 1000)
    print(f"sort_values({column!r}): median {statistics.median(times):.0f} ms wall, {statistics.median(cpu):.0f} ms CPU")
