// Strike-launcher art scripts: a launcher (69, 71, 74, 80, 88, 91) makes one short-lived
// strike per hit of the art on a schedule (70 falling blade, 72 sweep, 75 rain cloud with
// its drops 76, 81 star burst, 89 travelling wave, 92 drain with its homing orbs 93), and
// each strike resolves its own hit at a fixed frame of its own.
#pragma once

// The launcher frame of strike k (0 .. 9) for action frames d; -1 for other types.
int strike_launcher_frame(int type, int d, int k);
// The number of particles of a type-72 sweep for an art whose range group n is given.
int sweep_particle_count(int range_group);

void run_blade_launcher_69(int row);
void run_falling_blade_70(int row);
void run_sweep_launcher_71(int row);
void run_sweep_72(int row);
void run_rain_launcher_74(int row);
void run_rain_cloud_75(int row);
void run_drop_76(int row);
void run_star_launcher_80(int row);
void run_star_burst_81(int row);
void run_wave_launcher_88(int row);
void run_wave_89(int row);
void run_drain_launcher_91(int row);
void run_drain_92(int row);
void run_homing_orb_93(int row);
