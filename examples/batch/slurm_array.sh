#!/bin/bash
# A Slurm job array over one job list: each task of the array runs its share
# of the inputs on the cores Slurm gives it, and writes its own summary.
#
#   sbatch --array=1-8 examples/batch/slurm_array.sh walls results
#
# runs the .dat files of the folder walls (or the paths of a list file:
# @jobs.txt) in eight shares, the files of each input in results/STEM/. Every
# task must see the same job list: a shared file system, and no input added
# to the folder while the array runs. When every task has ended, one summary:
#
#   { head -n 1 results/korvel-summary-1-of-8.csv
#     tail -q -n +2 results/korvel-summary-*-of-8.csv; } > results/summary.csv
#
# A task ends with korvel's exit status: 5 when an analysis of its share did
# not close, 1 to 4 when an input stopped or could not be run (see README).
#SBATCH --job-name=korvel
#SBATCH --cpus-per-task=8
#SBATCH --time=01:00:00
#SBATCH --output=korvel-%A_%a.log
set -euo pipefail

inputs=${1:?usage: sbatch --array=1-N slurm_array.sh INPUTS OUTDIR}
outdir=${2:?usage: sbatch --array=1-N slurm_array.sh INPUTS OUTDIR}

# Share K of N, whatever number the array starts at.
share=$((SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1))
shares=${SLURM_ARRAY_TASK_COUNT}

exec korvel "$inputs" -o "$outdir" -j "${SLURM_CPUS_PER_TASK:-1}" --shard "$share/$shares"
