"""Prints how many times faster DrawConsole is than each Dear ImGui way of
turning the same screen into vertices, and how near it comes to memset of
the same bytes, from peers_bench's JSON (medians of the interleaved
repetitions, CPU time)."""
import json
import sys

medians = {}
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        medians[run["run_name"]] = run["cpu_time"]

ours = medians["BM_Peers_QuorvelDrawConsole"]
print(f"DrawConsole: {ours:.1f} us (median CPU time)")
for name, label in [("BM_Peers_ImGuiAddTextPerColourRun", "one AddText per colour run"),
                    ("BM_Peers_ImGuiAddTextPerCell", "one AddText per cell")]:
    print(f"Dear ImGui, {label}: {medians[name]:.1f} us, ratio {medians[name] / ours:.2f}")
limit = medians["BM_Peers_MemsetSameBytes"]
print(f"memset of the same bytes: {limit:.1f} us, DrawConsole at {100 * limit / ours:.0f} % of that limit")
