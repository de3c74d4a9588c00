// A console reporter that also keeps each run's figures, so that a benchmark
// program can print ratios of its runs (ours against a baseline, one form
// against another) at the end of the same run.
#pragma once

#include "bench/BenchMemory.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Kelvo::Bench {

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_type == Run::RT_Aggregate ? run.run_name.str() : run.benchmark_name();
            m_Times[name] = run.GetAdjustedCPUTime();
            for (const auto& [counter, value] : run.counters)
                m_Counters[name + ":" + counter] = value.value;
        }
    }

    // CPU time per iteration in the benchmark's unit (steadier than wall time on a
    // shared machine); 0 when it did not run.
    double Time(const std::string& name) const { return Find(m_Times, name); }
    double Counter(const std::string& name, const std::string& counter) const
    {
        return Find(m_Counters, name + ":" + counter);
    }

private:
    static double Find(const std::map<std::string, double>& figures, const std::string& key)
    {
        auto it = figures.find(key);
        return it == figures.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> m_Times;
    std::map<std::string, double> m_Counters;
};

// The body of a benchmark program's main: chooses the memory (BenchMemory.h),
// runs its benchmarks, then hands the kept figures to the summary, which
// prints the ratios.
template <typename Summary>
int RunAndSummarise(int argc, char** argv, Summary summary)
{
    ChooseMemory(argc, argv);
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace Kelvo::Bench
