object TestGenForm: TTestGenForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Test Generator'
  ClientHeight = 285
  ClientWidth = 844
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object Chan1Group: TGroupBox
    Left = 4
    Top = 4
    Width = 165
    Height = 277
    Caption = 'Channel 1'
    Color = clSilver
    object Chan1FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Frequency (Hz)'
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
      WantReturns = False
      Hint = 'Type in a Frequency Value'
      ShowHint = True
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
      Min = 1
      Max = 20480
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan1FreqScrollBarChange
    end
    object Chan1AmplLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Amplitude (uv)'
    end
    object Chan1AmplMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      WantReturns = False
      ReadOnly = True
    end
    object Chan1AmplScrollBar: TScrollBar
      Left = 8
      Top = 154
      Width = 149
      Height = 17
      Min = 1
      Max = 2048
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan1AmplScrollBarChange
    end
    object Chan1OnLabel: TLabel
      Left = 24
      Top = 216
      Caption = 'On'
    end
    object Chan1EnableSw: TAbToggleSwitch
      Left = 56
      Top = 200
      Width = 49
      Height = 49
      Checked = True
      OnClick = Chan1EnableSwClick
    end
    object Chan1OffLabel: TLabel
      Left = 116
      Top = 216
      Caption = 'Off'
    end
  end
  object Chan2Group: TGroupBox
    Left = 172
    Top = 4
    Width = 165
    Height = 277
    Caption = 'Channel 2'
    Color = clSilver
    object Chan2FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Frequency (Hz)'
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
      WantReturns = False
      Hint = 'Type in a Frequency Value'
      ShowHint = True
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
      Min = 1
      Max = 20480
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan2FreqScrollBarChange
    end
    object Chan2AmplLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Amplitude (uv)'
    end
    object Chan2AmplMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      WantReturns = False
      ReadOnly = True
    end
    object Chan2AmplScrollBar: TScrollBar
      Left = 8
      Top = 154
      Width = 149
      Height = 17
      Min = 1
      Max = 2048
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan2AmplScrollBarChange
    end
    object Chan2OnLabel: TLabel
      Left = 24
      Top = 216
      Caption = 'On'
    end
    object Chan2EnableSw: TAbToggleSwitch
      Left = 56
      Top = 200
      Width = 49
      Height = 49
      Checked = True
      OnClick = Chan2EnableSwClick
    end
    object Chan2OffLabel: TLabel
      Left = 116
      Top = 216
      Caption = 'Off'
    end
  end
  object Chan3Group: TGroupBox
    Left = 340
    Top = 4
    Width = 165
    Height = 277
    Caption = 'Channel 3'
    Color = clSilver
    object Chan3FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Frequency (Hz)'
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
      WantReturns = False
      Hint = 'Type in a Frequency Value'
      ShowHint = True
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
      Min = 1
      Max = 20480
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan3FreqScrollBarChange
    end
    object Chan3AmplLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Amplitude (uv)'
    end
    object Chan3AmplMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      WantReturns = False
      ReadOnly = True
    end
    object Chan3AmplScrollBar: TScrollBar
      Left = 8
      Top = 154
      Width = 149
      Height = 17
      Min = 1
      Max = 2048
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan3AmplScrollBarChange
    end
    object Chan3OnLabel: TLabel
      Left = 24
      Top = 216
      Caption = 'On'
    end
    object Chan3EnableSw: TAbToggleSwitch
      Left = 56
      Top = 200
      Width = 49
      Height = 49
      Checked = True
      OnClick = Chan3EnableSwClick
    end
    object Chan3OffLabel: TLabel
      Left = 116
      Top = 216
      Caption = 'Off'
    end
  end
  object Chan4Group: TGroupBox
    Left = 508
    Top = 4
    Width = 165
    Height = 277
    Caption = 'Channel 4'
    Color = clSilver
    object Chan4FreqLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Frequency (Hz)'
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
      WantReturns = False
      Hint = 'Type in a Frequency Value'
      ShowHint = True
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
      Min = 1
      Max = 20480
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan4FreqScrollBarChange
    end
    object Chan4AmplLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Amplitude (uv)'
    end
    object Chan4AmplMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      WantReturns = False
      ReadOnly = True
    end
    object Chan4AmplScrollBar: TScrollBar
      Left = 8
      Top = 154
      Width = 149
      Height = 17
      Min = 1
      Max = 2048
      Position = 1
      LargeChange = 10
      SmallChange = 1
      OnChange = Chan4AmplScrollBarChange
    end
    object Chan4OnLabel: TLabel
      Left = 24
      Top = 216
      Caption = 'On'
    end
    object Chan4EnableSw: TAbToggleSwitch
      Left = 56
      Top = 200
      Width = 49
      Height = 49
      Checked = True
      OnClick = Chan4EnableSwClick
    end
    object Chan4OffLabel: TLabel
      Left = 116
      Top = 216
      Caption = 'Off'
    end
  end
  object CommonGroup: TGroupBox
    Left = 676
    Top = 4
    Width = 165
    Height = 277
    Caption = 'Common'
    Color = clSilver
    object SampleRateLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Sample Rate (sps)'
    end
    object SampleRateMemo: TMemo
      Left = 8
      Top = 36
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      WantReturns = False
      ReadOnly = True
    end
    object SampleRateScrollBar: TScrollBar
      Left = 8
      Top = 74
      Width = 149
      Height = 17
      Min = 1
      Max = 5
      Position = 1
      LargeChange = 1
      SmallChange = 1
      OnChange = SampleRateScrollBarChange
    end
    object NoiseAmplLabel: TLabel
      Left = 8
      Top = 100
      Caption = 'Noise Ampl  (uv)'
    end
    object NoiseAmplMemo: TMemo
      Left = 8
      Top = 116
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      WantReturns = False
      ReadOnly = True
    end
    object NoiseAmplScrollBar: TScrollBar
      Left = 8
      Top = 154
      Width = 149
      Height = 17
      Min = 0
      Max = 2048
      Position = 0
      LargeChange = 10
      SmallChange = 1
      OnChange = NoiseAmplScrollBarChange
    end
    object NoiseOnLabel: TLabel
      Left = 24
      Top = 216
      Caption = 'On'
    end
    object NoiseEnableSw: TAbToggleSwitch
      Left = 56
      Top = 200
      Width = 49
      Height = 49
      Checked = False
      OnClick = NoiseEnableSwClick
    end
    object NoiseOffLabel: TLabel
      Left = 116
      Top = 216
      Caption = 'Off'
    end
  end
end
