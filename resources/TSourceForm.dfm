object SourceForm: TSourceForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EEG Unit'
  ClientHeight = 333
  ClientWidth = 675
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object Chan1Group: TGroupBox
    Left = 4
    Top = 4
    Width = 165
    Height = 325
    Caption = 'Channel 1'
    Color = clSilver
    object Chan1FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Carrier Freq (Hz)'
    end
    object Chan1FreqDisp: TMemo
      Left = 8
      Top = 36
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      Hint = 'Type in a Frequency Value'
      ShowHint = True
      WantReturns = False
      OnExit = Chan1FreqDispExit
      OnKeyPress = Chan1FreqDispKeyPress
      OnKeyUp = Chan1FreqDispKeyUp
    end
    object Chan1FreqScrollBar: TScrollBar
      Left = 8
      Top = 74
      Width = 149
      Height = 17
      Hint = 'Set the Frequency of Channel 1'
      ShowHint = True
      Min = 1000
      Max = 20000
      Position = 1000
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan1FreqScrollBarChange
    end
    object Chan1SRLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Sample Rate(sps)'
    end
    object Chan1SamplerateMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      ReadOnly = True
      WantReturns = False
    end
    object Chan1SRScrollBar: TScrollBar
      Left = 8
      Top = 154
      Width = 149
      Height = 17
      Min = 1
      Max = 5
      Position = 1
      LargeChange = 1
      SmallChange = 1
      OnChange = Chan1SRScrollBarChange
    end
    object Gain1Label: TLabel
      Left = 8
      Top = 184
      Caption = 'Gain(dB)'
    end
    object Gain1Memo: TMemo
      Left = 8
      Top = 200
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source1GainUpDn: TUpDown
      Left = 66
      Top = 200
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source1GainUpDnClick
    end
    object Chan1OnLabel: TLabel
      Left = 24
      Top = 260
      Caption = 'On'
    end
    object Chan1EnableSw: TAbToggleSwitch
      Left = 56
      Top = 244
      Width = 49
      Height = 49
      OnClick = Chan1EnableSwClick
    end
    object Chan1OffLabel: TLabel
      Left = 116
      Top = 260
      Caption = 'Off'
    end
  end
  object Chan2Group: TGroupBox
    Left = 172
    Top = 4
    Width = 165
    Height = 325
    Caption = 'Channel 2'
    Color = clSilver
    object Chan2FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Carrier Freq (Hz)'
    end
    object Chan2FreqDisp: TMemo
      Left = 8
      Top = 36
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      Hint = 'Type in a Frequency Value'
      ShowHint = True
      WantReturns = False
      OnExit = Chan2FreqDispExit
      OnKeyPress = Chan2FreqDispKeyPress
      OnKeyUp = Chan2FreqDispKeyUp
    end
    object Chan2FreqScrollBar: TScrollBar
      Left = 8
      Top = 74
      Width = 149
      Height = 17
      Hint = 'Set the Frequency of Channel 2'
      ShowHint = True
      Min = 1000
      Max = 20000
      Position = 1000
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan2FreqScrollBarChange
    end
    object Chan2SRLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Sample Rate(sps)'
    end
    object Chan2SamplerateMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      ReadOnly = True
      WantReturns = False
    end
    object Gain2Label: TLabel
      Left = 8
      Top = 184
      Caption = 'Gain(dB)'
    end
    object Gain2Memo: TMemo
      Left = 8
      Top = 200
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source2GainUpDn: TUpDown
      Left = 66
      Top = 200
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source2GainUpDnClick
    end
    object Chan2OnLabel: TLabel
      Left = 24
      Top = 260
      Caption = 'On'
    end
    object Chan2EnableSw: TAbToggleSwitch
      Left = 56
      Top = 244
      Width = 49
      Height = 49
      OnClick = Chan2EnableSwClick
    end
    object Chan2OffLabel: TLabel
      Left = 116
      Top = 260
      Caption = 'Off'
    end
  end
  object Chan3Group: TGroupBox
    Left = 340
    Top = 4
    Width = 165
    Height = 325
    Caption = 'Channel 3'
    Color = clSilver
    object Chan3FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Carrier Freq (Hz)'
    end
    object Chan3FreqDisp: TMemo
      Left = 8
      Top = 36
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      Hint = 'Type in a Frequency Value'
      ShowHint = True
      WantReturns = False
      OnExit = Chan3FreqDispExit
      OnKeyPress = Chan3FreqDispKeyPress
      OnKeyUp = Chan3FreqDispKeyUp
    end
    object Chan3FreqScrollBar: TScrollBar
      Left = 8
      Top = 74
      Width = 149
      Height = 17
      Hint = 'Set the Frequency of Channel 3'
      ShowHint = True
      Min = 1000
      Max = 20000
      Position = 1000
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan3FreqScrollBarChange
    end
    object Chan3SRLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Sample Rate(sps)'
    end
    object Chan3SamplerateMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      ReadOnly = True
      WantReturns = False
    end
    object Gain3Label: TLabel
      Left = 8
      Top = 184
      Caption = 'Gain(dB)'
    end
    object Gain3Memo: TMemo
      Left = 8
      Top = 200
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source3GainUpDn: TUpDown
      Left = 66
      Top = 200
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source3GainUpDnClick
    end
    object Chan3OnLabel: TLabel
      Left = 24
      Top = 260
      Caption = 'On'
    end
    object Chan3EnableSw: TAbToggleSwitch
      Left = 56
      Top = 244
      Width = 49
      Height = 49
      OnClick = Chan3EnableSwClick
    end
    object Chan3OffLabel: TLabel
      Left = 116
      Top = 260
      Caption = 'Off'
    end
  end
  object Chan4Group: TGroupBox
    Left = 508
    Top = 4
    Width = 165
    Height = 325
    Caption = 'Channel 4'
    Color = clSilver
    object Chan4FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Carrier Freq (Hz)'
    end
    object Chan4FreqDisp: TMemo
      Left = 8
      Top = 36
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      Hint = 'Type in a Frequency Value'
      ShowHint = True
      WantReturns = False
      OnExit = Chan4FreqDispExit
      OnKeyPress = Chan4FreqDispKeyPress
      OnKeyUp = Chan4FreqDispKeyUp
    end
    object Chan4FreqScrollBar: TScrollBar
      Left = 8
      Top = 74
      Width = 149
      Height = 17
      Hint = 'Set the Frequency of Channel 4'
      ShowHint = True
      Min = 1000
      Max = 20000
      Position = 1000
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan4FreqScrollBarChange
    end
    object Chan4SRLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Sample Rate(sps)'
    end
    object Chan4SamplerateMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      ReadOnly = True
      WantReturns = False
    end
    object Gain4Label: TLabel
      Left = 8
      Top = 184
      Caption = 'Gain(dB)'
    end
    object Gain4Memo: TMemo
      Left = 8
      Top = 200
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source4GainUpDn: TUpDown
      Left = 66
      Top = 200
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source4GainUpDnClick
    end
    object Chan4OnLabel: TLabel
      Left = 24
      Top = 260
      Caption = 'On'
    end
    object Chan4EnableSw: TAbToggleSwitch
      Left = 56
      Top = 244
      Width = 49
      Height = 49
      OnClick = Chan4EnableSwClick
    end
    object Chan4OffLabel: TLabel
      Left = 116
      Top = 260
      Caption = 'Off'
    end
  end
end
