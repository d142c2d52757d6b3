rad_out  real_variable
(
  value            :   1.19947E+00
)

design_wl  real_variable
(
  value            :   2.99793E+00
)

propag  real_variable
(
  value            :   2.09584E+00
)

tan_flare  real_variable
(
  value            :   4.66308E-01
)

nslot  real_variable
(
  value            :   0
)

ridge  real_variable
(
  value            :   1.00000E-01
)

in_waveg  real_variable
(
  value            :   1.00000E+00
)

slot_w  real_variable
(
  value            : "(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)"
)

axis_len  real_variable
(
  value            : "(ref(slot_w)+ref(ridge))/ref(tan_flare)"
)

