ref(axial_corrugation_1),ref(axial_corrugation_2),
ref(axial_corrugation_3),ref(axial_corrugation_4),
ref(axial_corrugation_5),ref(axial_corrugation_6),
ref(axial_corrugation_7),ref(axial_corrugation_8),
ref(axial_corrugation_9),ref(axial_corrugation_10),
ref(axial_corrugation_11),ref(axial_corrugation_12),
ref(axial_corrugation_13),ref(axial_corrugation_14),
ref(axial_corrugation_15),ref(axial_corrugation_16),
ref(axial_corrugation_17),ref(axial_corrugation_18),
ref(axial_corrugation_19),ref(axial_corrugation_20),
ref(axial_corrugation_21),ref(axial_corrugation_22),
ref(axial_corrugation_23),ref(axial_corrugation_24),
ref(axial_corrugation_25),ref(axial_corrugation_26),
ref(axial_corrugation_27),ref(axial_corrugation_28),
ref(axial_corrugation_29),ref(axial_corrugation_30),
ref(axial_corrugation_31),ref(axial_corrugation_32),
ref(axial_corrugation_33),ref(axial_corrugation_34),
ref(axial_corrugation_35),ref(axial_corrugation_36),
ref(axial_corrugation_37),ref(axial_corrugation_38),
ref(axial_corrugation_39),ref(axial_corrugation_40),
ref(axial_corrugation_41),ref(axial_corrugation_42),
ref(axial_corrugation_43),ref(axial_corrugation_44),
ref(axial_corrugation_45),ref(axial_corrugation_46),
ref(axial_corrugation_47),ref(axial_corrugation_48),
ref(axial_corrugation_49),ref(axial_corrugation_50),
ref(axial_corrugation_51),ref(axial_corrugation_52),
ref(axial_corrugation_53),ref(axial_corrugation_54),
ref(axial_corrugation_55),ref(axial_corrugation_56),
ref(axial_corrugation_57),ref(axial_corrugation_58),
ref(axial_corrugation_59),ref(axial_corrugation_60),
ref(axial_corrugation_61),ref(axial_corrugation_62),
ref(axial_corrugation_63),ref(axial_corrugation_64),
ref(axial_corrugation_65),ref(axial_corrugation_66),
ref(axial_corrugation_67),ref(axial_corrugation_68),
ref(axial_corrugation_69),ref(axial_corrugation_70),
ref(axial_corrugation_71),ref(axial_corrugation_72),
ref(axial_corrugation_73),ref(axial_corrugation_74),
ref(axial_corrugation_75),ref(axial_corrugation_76),
ref(axial_corrugation_77),ref(axial_corrugation_78),
ref(axial_corrugation_79),ref(axial_corrugation_80),
ref(axial_corrugation_81),ref(axial_corrugation_82),
ref(axial_corrugation_83),ref(axial_corrugation_84),
ref(axial_corrugation_85),ref(axial_corrugation_86),
ref(axial_corrugation_87),ref(axial_corrugation_88),
ref(axial_corrugation_89),ref(axial_corrugation_90),
ref(axial_corrugation_91),ref(axial_corrugation_92),
ref(axial_corrugation_93),ref(axial_corrugation_94),
ref(axial_corrugation_95),ref(axial_corrugation_96),
ref(axial_corrugation_97),ref(axial_corrugation_98),
ref(axial_corrugation_99),ref(axial_corrugation_100),
ref(axial_corrugation_101)),
  scatterers       : sequence(ref(axial_horn_exterior))
rad_out  real_variable
(
  value            :   7.64471E+01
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
  value            :   5.77350E-01
)

nslot  real_variable
(
  value            : 101
)

ridge  real_variable
(
  value            :   5.00000E-01
)

in_waveg  real_variable
(
  value            :   1.10000E+00
)

slot_w  real_variable
(
  value            : "(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)"
)

axis_len  real_variable
(
  value            : "(ref(slot_w)+ref(ridge))/ref(tan_flare)"
)

axis_in_1  real_variable
(
  value            : "ref(in_waveg)"
)

axis_in_2  real_variable
(
  value            : "ref(in_waveg)+1*(ref(slot_w)+ref(ridge))"
)

axis_in_3  real_variable
(
  value            : "ref(in_waveg)+2*(ref(slot_w)+ref(ridge))"
)

axis_in_4  real_variable
(
  value            : "ref(in_waveg)+3*(ref(slot_w)+ref(ridge))"
)

axis_in_5  real_variable
(
  value            : "ref(in_waveg)+4*(ref(slot_w)+ref(ridge))"
)

axis_in_6  real_variable
(
  value            : "ref(in_waveg)+5*(ref(slot_w)+ref(ridge))"
)

axis_in_7  real_variable
(
  value            : "ref(in_waveg)+6*(ref(slot_w)+ref(ridge))"
)

axis_in_8  real_variable
(
  value            : "ref(in_waveg)+7*(ref(slot_w)+ref(ridge))"
)

axis_in_9  real_variable
(
  value            : "ref(in_waveg)+8*(ref(slot_w)+ref(ridge))"
)

axis_in_10  real_variable
(
  value            : "ref(in_waveg)+9*(ref(slot_w)+ref(ridge))"
)

axis_in_11  real_variable
(
  value            : "ref(in_waveg)+10*(ref(slot_w)+ref(ridge))"
)

axis_in_12  real_variable
(
  value            : "ref(in_waveg)+11*(ref(slot_w)+ref(ridge))"
)

axis_in_13  real_variable
(
  value            : "ref(in_waveg)+12*(ref(slot_w)+ref(ridge))"
)

axis_in_14  real_variable
(
  value            : "ref(in_waveg)+13*(ref(slot_w)+ref(ridge))"
)

axis_in_15  real_variable
(
  value            : "ref(in_waveg)+14*(ref(slot_w)+ref(ridge))"
)

axis_in_16  real_variable
(
  value            : "ref(in_waveg)+15*(ref(slot_w)+ref(ridge))"
)

axis_in_17  real_variable
(
  value            : "ref(in_waveg)+16*(ref(slot_w)+ref(ridge))"
)

axis_in_18  real_variable
(
  value            : "ref(in_waveg)+17*(ref(slot_w)+ref(ridge))"
)

axis_in_19  real_variable
(
  value            : "ref(in_waveg)+18*(ref(slot_w)+ref(ridge))"
)

axis_in_20  real_variable
(
  value            : "ref(in_waveg)+19*(ref(slot_w)+ref(ridge))"
)

axis_in_21  real_variable
(
  value            : "ref(in_waveg)+20*(ref(slot_w)+ref(ridge))"
)

axis_in_22  real_variable
(
  value            : "ref(in_waveg)+21*(ref(slot_w)+ref(ridge))"
)

axis_in_23  real_variable
(
  value            : "ref(in_waveg)+22*(ref(slot_w)+ref(ridge))"
)

axis_in_24  real_variable
(
  value            : "ref(in_waveg)+23*(ref(slot_w)+ref(ridge))"
)

axis_in_25  real_variable
(
  value            : "ref(in_waveg)+24*(ref(slot_w)+ref(ridge))"
)

axis_in_26  real_variable
(
  value            : "ref(in_waveg)+25*(ref(slot_w)+ref(ridge))"
)

axis_in_27  real_variable
(
  value            : "ref(in_waveg)+26*(ref(slot_w)+ref(ridge))"
)

axis_in_28  real_variable
(
  value            : "ref(in_waveg)+27*(ref(slot_w)+ref(ridge))"
)

axis_in_29  real_variable
(
  value            : "ref(in_waveg)+28*(ref(slot_w)+ref(ridge))"
)

axis_in_30  real_variable
(
  value            : "ref(in_waveg)+29*(ref(slot_w)+ref(ridge))"
)

axis_in_31  real_variable
(
  value            : "ref(in_waveg)+30*(ref(slot_w)+ref(ridge))"
)

axis_in_32  real_variable
(
  value            : "ref(in_waveg)+31*(ref(slot_w)+ref(ridge))"
)

axis_in_33  real_variable
(
  value            : "ref(in_waveg)+32*(ref(slot_w)+ref(ridge))"
)

axis_in_34  real_variable
(
  value            : "ref(in_waveg)+33*(ref(slot_w)+ref(ridge))"
)

axis_in_35  real_variable
(
  value            : "ref(in_waveg)+34*(ref(slot_w)+ref(ridge))"
)

axis_in_36  real_variable
(
  value            : "ref(in_waveg)+35*(ref(slot_w)+ref(ridge))"
)

axis_in_37  real_variable
(
  value            : "ref(in_waveg)+36*(ref(slot_w)+ref(ridge))"
)

axis_in_38  real_variable
(
  value            : "ref(in_waveg)+37*(ref(slot_w)+ref(ridge))"
)

axis_in_39  real_variable
(
  value            : "ref(in_waveg)+38*(ref(slot_w)+ref(ridge))"
)

axis_in_40  real_variable
(
  value            : "ref(in_waveg)+39*(ref(slot_w)+ref(ridge))"
)

axis_in_41  real_variable
(
  value            : "ref(in_waveg)+40*(ref(slot_w)+ref(ridge))"
)

axis_in_42  real_variable
(
  value            : "ref(in_waveg)+41*(ref(slot_w)+ref(ridge))"
)

axis_in_43  real_variable
(
  value            : "ref(in_waveg)+42*(ref(slot_w)+ref(ridge))"
)

axis_in_44  real_variable
(
  value            : "ref(in_waveg)+43*(ref(slot_w)+ref(ridge))"
)

axis_in_45  real_variable
(
  value            : "ref(in_waveg)+44*(ref(slot_w)+ref(ridge))"
)

axis_in_46  real_variable
(
  value            : "ref(in_waveg)+45*(ref(slot_w)+ref(ridge))"
)

axis_in_47  real_variable
(
  value            : "ref(in_waveg)+46*(ref(slot_w)+ref(ridge))"
)

axis_in_48  real_variable
(
  value            : "ref(in_waveg)+47*(ref(slot_w)+ref(ridge))"
)

axis_in_49  real_variable
(
  value            : "ref(in_waveg)+48*(ref(slot_w)+ref(ridge))"
)

axis_in_50  real_variable
(
  value            : "ref(in_waveg)+49*(ref(slot_w)+ref(ridge))"
)

axis_in_51  real_variable
(
  value            : "ref(in_waveg)+50*(ref(slot_w)+ref(ridge))"
)

axis_in_52  real_variable
(
  value            : "ref(in_waveg)+51*(ref(slot_w)+ref(ridge))"
)

axis_in_53  real_variable
(
  value            : "ref(in_waveg)+52*(ref(slot_w)+ref(ridge))"
)

axis_in_54  real_variable
(
  value            : "ref(in_waveg)+53*(ref(slot_w)+ref(ridge))"
)

axis_in_55  real_variable
(
  value            : "ref(in_waveg)+54*(ref(slot_w)+ref(ridge))"
)

axis_in_56  real_variable
(
  value            : "ref(in_waveg)+55*(ref(slot_w)+ref(ridge))"
)

axis_in_57  real_variable
(
  value            : "ref(in_waveg)+56*(ref(slot_w)+ref(ridge))"
)

axis_in_58  real_variable
(
  value            : "ref(in_waveg)+57*(ref(slot_w)+ref(ridge))"
)

axis_in_59  real_variable
(
  value            : "ref(in_waveg)+58*(ref(slot_w)+ref(ridge))"
)

axis_in_60  real_variable
(
  value            : "ref(in_waveg)+59*(ref(slot_w)+ref(ridge))"
)

axis_in_61  real_variable
(
  value            : "ref(in_waveg)+60*(ref(slot_w)+ref(ridge))"
)

axis_in_62  real_variable
(
  value            : "ref(in_waveg)+61*(ref(slot_w)+ref(ridge))"
)

axis_in_63  real_variable
(
  value            : "ref(in_waveg)+62*(ref(slot_w)+ref(ridge))"
)

axis_in_64  real_variable
(
  value            : "ref(in_waveg)+63*(ref(slot_w)+ref(ridge))"
)

axis_in_65  real_variable
(
  value            : "ref(in_waveg)+64*(ref(slot_w)+ref(ridge))"
)

axis_in_66  real_variable
(
  value            : "ref(in_waveg)+65*(ref(slot_w)+ref(ridge))"
)

axis_in_67  real_variable
(
  value            : "ref(in_waveg)+66*(ref(slot_w)+ref(ridge))"
)

axis_in_68  real_variable
(
  value            : "ref(in_waveg)+67*(ref(slot_w)+ref(ridge))"
)

axis_in_69  real_variable
(
  value            : "ref(in_waveg)+68*(ref(slot_w)+ref(ridge))"
)

axis_in_70  real_variable
(
  value            : "ref(in_waveg)+69*(ref(slot_w)+ref(ridge))"
)

axis_in_71  real_variable
(
  value            : "ref(in_waveg)+70*(ref(slot_w)+ref(ridge))"
)

axis_in_72  real_variable
(
  value            : "ref(in_waveg)+71*(ref(slot_w)+ref(ridge))"
)

axis_in_73  real_variable
(
  value            : "ref(in_waveg)+72*(ref(slot_w)+ref(ridge))"
)

axis_in_74  real_variable
(
  value            : "ref(in_waveg)+73*(ref(slot_w)+ref(ridge))"
)

axis_in_75  real_variable
(
  value            : "ref(in_waveg)+74*(ref(slot_w)+ref(ridge))"
)

axis_in_76  real_variable
(
  value            : "ref(in_waveg)+75*(ref(slot_w)+ref(ridge))"
)

axis_in_77  real_variable
(
  value            : "ref(in_waveg)+76*(ref(slot_w)+ref(ridge))"
)

axis_in_78  real_variable
(
  value            : "ref(in_waveg)+77*(ref(slot_w)+ref(ridge))"
)

axis_in_79  real_variable
(
  value            : "ref(in_waveg)+78*(ref(slot_w)+ref(ridge))"
)

axis_in_80  real_variable
(
  value            : "ref(in_waveg)+79*(ref(slot_w)+ref(ridge))"
)

axis_in_81  real_variable
(
  value            : "ref(in_waveg)+80*(ref(slot_w)+ref(ridge))"
)

axis_in_82  real_variable
(
  value            : "ref(in_waveg)+81*(ref(slot_w)+ref(ridge))"
)

axis_in_83  real_variable
(
  value            : "ref(in_waveg)+82*(ref(slot_w)+ref(ridge))"
)

axis_in_84  real_variable
(
  value            : "ref(in_waveg)+83*(ref(slot_w)+ref(ridge))"
)

axis_in_85  real_variable
(
  value            : "ref(in_waveg)+84*(ref(slot_w)+ref(ridge))"
)

axis_in_86  real_variable
(
  value            : "ref(in_waveg)+85*(ref(slot_w)+ref(ridge))"
)

axis_in_87  real_variable
(
  value            : "ref(in_waveg)+86*(ref(slot_w)+ref(ridge))"
)

axis_in_88  real_variable
(
  value            : "ref(in_waveg)+87*(ref(slot_w)+ref(ridge))"
)

axis_in_89  real_variable
(
  value            : "ref(in_waveg)+88*(ref(slot_w)+ref(ridge))"
)

axis_in_90  real_variable
(
  value            : "ref(in_waveg)+89*(ref(slot_w)+ref(ridge))"
)

axis_in_91  real_variable
(
  value            : "ref(in_waveg)+90*(ref(slot_w)+ref(ridge))"
)

axis_in_92  real_variable
(
  value            : "ref(in_waveg)+91*(ref(slot_w)+ref(ridge))"
)

axis_in_93  real_variable
(
  value            : "ref(in_waveg)+92*(ref(slot_w)+ref(ridge))"
)

axis_in_94  real_variable
(
  value            : "ref(in_waveg)+93*(ref(slot_w)+ref(ridge))"
)

axis_in_95  real_variable
(
  value            : "ref(in_waveg)+94*(ref(slot_w)+ref(ridge))"
)

axis_in_96  real_variable
(
  value            : "ref(in_waveg)+95*(ref(slot_w)+ref(ridge))"
)

axis_in_97  real_variable
(
  value            : "ref(in_waveg)+96*(ref(slot_w)+ref(ridge))"
)

axis_in_98  real_variable
(
  value            : "ref(in_waveg)+97*(ref(slot_w)+ref(ridge))"
)

axis_in_99  real_variable
(
  value            : "ref(in_waveg)+98*(ref(slot_w)+ref(ridge))"
)

axis_in_100  real_variable
(
  value            : "ref(in_waveg)+99*(ref(slot_w)+ref(ridge))"
)

axis_in_101  real_variable
(
  value            : "ref(in_waveg)+100*(ref(slot_w)+ref(ridge))"
)

slot_depth_1  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_1)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_2  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_2)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_3  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_3)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_4  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_4)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_5  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_5)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_6  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_6)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_7  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_7)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_8  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_8)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_9  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_9)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_10  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_10)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_11  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_11)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_12  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_12)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_13  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_13)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_14  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_14)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_15  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_15)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_16  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_16)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_17  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_17)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_18  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_18)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_19  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_19)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_20  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_20)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_21  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_21)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_22  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_22)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_23  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_23)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_24  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_24)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_25  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_25)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_26  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_26)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_27  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_27)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_28  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_28)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_29  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_29)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_30  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_30)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_31  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_31)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_32  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_32)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_33  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_33)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_34  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_34)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_35  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_35)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_36  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_36)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_37  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_37)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_38  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_38)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_39  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_39)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_40  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_40)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_41  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_41)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_42  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_42)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_43  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_43)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_44  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_44)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_45  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_45)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_46  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_46)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_47  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_47)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_48  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_48)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_49  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_49)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_50  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_50)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_51  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_51)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_52  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_52)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_53  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_53)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_54  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_54)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_55  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_55)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_56  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_56)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_57  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_57)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_58  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_58)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_59  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_59)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_60  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_60)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_61  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_61)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_62  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_62)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_63  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_63)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_64  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_64)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_65  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_65)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_66  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_66)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_67  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_67)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_68  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_68)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_69  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_69)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_70  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_70)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_71  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_71)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_72  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_72)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_73  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_73)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_74  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_74)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_75  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_75)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_76  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_76)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_77  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_77)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_78  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_78)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_79  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_79)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_80  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_80)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_81  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_81)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_82  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_82)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_83  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_83)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_84  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_84)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_85  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_85)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_86  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_86)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_87  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_87)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_88  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_88)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_89  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_89)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_90  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_90)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_91  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_91)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_92  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_92)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_93  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_93)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_94  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_94)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_95  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_95)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_96  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_96)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_97  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_97)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_98  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_98)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_99  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_99)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_100  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_100)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_101  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_101)+ref(slot_w)+ref(ridge)))^1.134))"
)

axial_corrugation_1  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_1)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_1)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_2  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_2)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_2)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_3  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_3)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_3)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_4  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_4)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_4)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_5  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_5)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_5)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_6  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_6)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_6)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_7  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_7)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_7)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_8  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_8)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_8)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_9  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_9)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_9)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_10  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_10)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_10)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_11  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_11)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_11)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_12  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_12)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_12)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_13  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_13)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_13)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_14  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_14)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_14)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_15  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_15)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_15)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_16  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_16)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_16)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_17  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_17)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_17)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_18  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_18)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_18)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_19  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_19)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_19)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_20  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_20)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_20)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_21  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_21)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_21)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_22  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_22)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_22)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_23  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_23)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_23)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_24  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_24)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_24)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_25  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_25)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_25)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_26  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_26)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_26)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_27  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_27)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_27)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_28  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_28)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_28)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_29  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_29)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_29)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_30  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_30)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_30)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_31  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_31)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_31)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_32  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_32)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_32)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_33  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_33)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_33)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_34  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_34)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_34)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_35  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_35)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_35)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_36  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_36)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_36)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_37  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_37)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_37)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_38  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_38)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_38)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_39  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_39)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_39)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_40  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_40)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_40)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_41  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_41)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_41)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_42  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_42)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_42)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_43  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_43)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_43)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_44  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_44)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_44)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_45  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_45)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_45)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_46  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_46)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_46)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_47  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_47)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_47)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_48  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_48)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_48)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_49  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_49)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_49)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_50  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_50)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_50)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_51  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_51)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_51)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_52  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_52)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_52)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_53  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_53)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_53)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_54  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_54)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_54)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_55  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_55)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_55)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_56  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_56)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_56)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_57  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_57)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_57)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_58  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_58)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_58)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_59  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_59)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_59)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_60  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_60)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_60)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_61  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_61)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_61)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_62  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_62)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_62)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_63  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_63)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_63)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_64  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_64)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_64)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_65  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_65)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_65)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_66  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_66)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_66)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_67  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_67)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_67)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_68  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_68)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_68)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_69  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_69)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_69)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_70  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_70)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_70)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_71  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_71)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_71)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_72  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_72)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_72)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_73  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_73)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_73)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_74  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_74)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_74)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_75  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_75)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_75)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_76  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_76)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_76)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_77  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_77)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_77)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_78  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_78)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_78)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_79  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_79)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_79)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_80  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_80)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_80)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_81  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_81)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_81)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_82  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_82)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_82)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_83  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_83)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_83)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_84  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_84)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_84)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_85  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_85)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_85)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_86  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_86)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_86)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_87  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_87)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_87)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_88  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_88)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_88)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_89  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_89)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_89)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_90  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_90)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_90)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_91  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_91)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_91)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_92  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_92)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_92)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_93  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_93)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_93)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_94  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_94)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_94)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_95  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_95)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_95)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_96  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_96)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_96)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_97  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_97)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_97)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_98  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_98)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_98)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_99  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_99)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_99)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_100  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_100)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_100)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_101  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_101)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_101)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

waveg_len  real_variable
(
  value            :   3.00000E+00
)

x3  real_variable
(
  value            : "-ref(slot_depth_101)-ref(ridge)-(ref(slot_depth_1)-ref(slot_depth_101)+ref(axis_len)*(ref(nslot)-1))*ref(nslot)/(ref(nslot)-1)-ref(axis_len)"
)

x4  real_variable
(
  value            : "-ref(axis_len)*ref(nslot)-ref(waveg_len)"
)

axial_horn_exterior  circular_symmetric_horn_exterior(
  length_unit      : cm,
  nodes            : table
    (

    0.0   "ref(ridge)+ref(rad_out)"
    "-(ref(slot_depth_101)+ref(axis_len)+2*ref(ridge))"  "ref(ridge)+ref(rad_out)"
    "ref(x3)"    "ref(ridge)+ref(in_waveg)"
    "ref(x4)"    "ref(ridge)+ref(in_waveg)"
    ),
 z_offset         : 0.0 cm
)

