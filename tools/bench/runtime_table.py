"""Prints the runtime benchmark's table from its runs (runtime-rounds.sh):
per configuration the median frame rate, and the CPU and wall time that the
console adds to each frame of the game alone; with a baseline kernel, both
kernels and the ratio of their added CPU time; then the goals."""
import statistics
import sys

CONFIGURATIONS = ["closed", "open", "full", "scrolling"]
LABELS = {"closed": "console closed", "open": "open, empty", "full": "open, full screen of text",
          "scrolling": "full screen, scrolling every frame"}

runs = {}
for line in open(sys.argv[1]):
    fields = line.rstrip("\n").split("\t")
    if len(fields) != 6:
        continue  # the wine session's own messages
    kernel, configuration, _, fps, cpu, wall = fields
    runs.setdefault((kernel, configuration), []).append((float(fps), float(cpu), float(wall)))


def median(kernel, configuration, column):
    return statistics.median(run[column] for run in runs[(kernel, configuration)])


alone_cpu, alone_wall = median("alone", "alone", 1), median("alone", "alone", 2)
print(f"game alone: {median('alone', 'alone', 0):.1f} frames/s, {alone_cpu:.2f} ms CPU and {alone_wall:.2f} ms wall "
      f"per frame ({len(runs[('alone', 'alone')])} runs)")
kernels = [kernel for kernel in ("base", "new") if (kernel, "closed") in runs]
print(f"{'added per frame':36}" + "".join(f"{kernel + ' fps':>10}{kernel + ' CPU ms':>12}{kernel + ' wall ms':>13}"
                                           for kernel in kernels) + ("   CPU base/new" if len(kernels) == 2 else ""))
added = {}
for configuration in CONFIGURATIONS:
    row = f"{LABELS[configuration]:36}"
    for kernel in kernels:
        added[kernel, configuration] = median(kernel, configuration, 1) - alone_cpu
        row += (f"{median(kernel, configuration, 0):10.1f}{added[kernel, configuration]:12.2f}"
                f"{median(kernel, configuration, 2) - alone_wall:13.2f}")
    if len(kernels) == 2 and added["new", configuration] > 0:
        row += f"{added['base', configuration] / added['new', configuration]:15.1f}"
    print(row)

# How far the CPU time per frame of the runs that draw no console strays
# between rounds: a difference smaller than that is not resolved.
noise = max((max(run[1] for run in group) - min(run[1] for run in group)) / 2
            for (_, configuration), group in runs.items() if configuration in ("alone", "closed"))
print(f"noise: the runs without a console drawn stray by +-{noise:.2f} ms CPU per frame between rounds")


def verdict(value, goal):
    if abs(value - goal) < noise:
        return "not resolved by this run's noise"
    return "met" if value <= goal else "not met"


closed, empty, full = added["new", "closed"], added["new", "open"], added["new", "full"]
print(f"goal, closed at most 0.1 ms: {closed:.2f} ms, {verdict(closed, 0.1)}")
print(f"goal, full screen at most open + 5 ms ({empty + 5:.2f}): {full:.2f} ms, {verdict(full, empty + 5)}")
