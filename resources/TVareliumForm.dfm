object VareliumForm: TVareliumForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Varelium'
  ClientHeight = 235
  ClientWidth = 539
  Color = clSilver
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = True
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  object MsgList: TListBox
    Left = 8
    Top = 8
    Width = 265
    Height = 153
    Color = clWhite
  end
  object StartBtn: TButton
    Left = 8
    Top = 168
    Width = 81
    Height = 27
    Caption = 'RUN'
    OnClick = StartBtnClick
  end
  object StopBtn: TButton
    Left = 100
    Top = 168
    Width = 81
    Height = 27
    Caption = 'STOP'
    OnClick = StopBtnClick
  end
  object ClrMsgBtn: TButton
    Left = 192
    Top = 168
    Width = 81
    Height = 27
    Caption = 'CLR MSGS'
    OnClick = ClrMsgBtnClick
  end
  object TimeGroupBox: TGroupBox
    Left = 281
    Top = 2
    Width = 250
    Height = 105
    Caption = 'Time '
    object SessionTimeLabel: TLabel
      Left = 10
      Top = 16
      Width = 70
      Height = 13
      Caption = 'Session Time'
    end
    object AbOpHourCounter1: TAbOpHourCounter
      Left = 8
      Top = 32
      Width = 120
      Height = 28
    end
    object AbClock1: TAbClock
      Left = 8
      Top = 66
      Width = 120
      Height = 32
    end
    object AbSessionStartSw: TAbRockerSwitch
      Left = 144
      Top = 16
      Width = 40
      Height = 64
      Caption = 'Start'
      OnClick = AbSessionStartSwClick
    end
    object AbSessionResetSw: TAbRockerSwitch
      Left = 196
      Top = 16
      Width = 40
      Height = 64
      Caption = 'Reset'
      OnClick = AbSessionResetSwClick
      OnMouseDown = AbSessionResetSwMouseDown
      OnMouseUp = AbSessionResetSwMouseUp
    end
  end
  object FileGroupBox: TGroupBox
    Left = 281
    Top = 110
    Width = 250
    Height = 85
    Caption = 'File'
    object RecordBtn: TButton
      Left = 8
      Top = 18
      Width = 113
      Height = 27
      Caption = 'Record'
      Font.Color = clBlue
      OnClick = RecordBtnClick
    end
    object PlayBtn: TButton
      Left = 129
      Top = 18
      Width = 113
      Height = 27
      Caption = 'Play'
      Font.Color = clBlue
      OnClick = PlayBtnClick
    end
    object PauseBtn: TButton
      Left = 8
      Top = 50
      Width = 113
      Height = 27
      Caption = 'Pause'
      Font.Color = clBlue
      OnClick = PauseBtnClick
    end
    object FileStopBtn: TButton
      Left = 129
      Top = 50
      Width = 113
      Height = 27
      Caption = 'Stop'
      Font.Color = clRed
      OnClick = FileStopBtnClick
    end
  end
  object StatusPanel: TPanel
    Left = 0
    Top = 203
    Width = 539
    Height = 32
    Align = alBottom
    BevelOuter = bvLowered
    object AbSyncLED: TAbLED
      Left = 8
      Top = 6
      Width = 80
      Height = 20
      Caption = 'Sync'
    end
    object TCP_UDP_LED: TAbLED
      Left = 100
      Top = 6
      Width = 80
      Height = 20
      Caption = 'TCP/UDP'
    end
  end
  object StartTimer: TTimer
    Interval = 350
    OnTimer = StartTimerTimer
  end
  object TimeOutTimer: TTimer
    Enabled = False
    Interval = 350
    OnTimer = TimeOutTimerTimer
  end
  object SaveGraphicsDialog: TSaveDialog
    DefaultExt = '.bmp'
    Filter = 'Bitmap Files|*.bmp|All Files|*.*'
  end
  object OpenConfigDialog: TOpenDialog
    DefaultExt = '*.cfg'
    Filter = 'Configuration Files|*.cfg|All Files|*.*'
  end
  object SaveConfigDialog: TSaveDialog
    DefaultExt = '.cfg'
    Filter = 'Configuration Files|*.cfg|All Files|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
  object SaveDataDialog: TSaveDialog
    DefaultExt = '.vlm'
    Filter = 'EEG Data Files|*.vlm|All Files|*.*'
  end
  object OpenDataDialog: TOpenDialog
    DefaultExt = '.vlm'
    Filter = 'EEG Data Files|*.vlm|All Files|*.*'
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object LoadData: TMenuItem
        Caption = 'Load Data'
        OnClick = LoadDataClick
      end
      object SaveData1: TMenuItem
        Caption = 'Save Data'
        OnClick = SaveData1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object CopyForm1: TMenuItem
        Caption = 'Copy Form'
        OnClick = CopyForm1Click
      end
      object SaveForm1: TMenuItem
        Caption = 'Save Form'
        OnClick = SaveForm1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object VolumeControl1: TMenuItem
        Caption = 'Volume Control'
        OnClick = VolumeControl1Click
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
    object Setup1: TMenuItem
      Caption = 'Setup'
      object TCPSetup1: TMenuItem
        Caption = 'TCP'
        object TCPServerLocalPort: TMenuItem
          Caption = 'TCP Local Port'
          OnClick = TCPServerLocalPortClick
        end
        object TCPLocalServer: TMenuItem
          Caption = 'TCP Local Host'
          OnClick = TCPLocalServerClick
        end
        object TCP_Port: TMenuItem
          Caption = 'TCP Remote Port'
          OnClick = TCP_PortClick
        end
        object TCP_Host: TMenuItem
          Caption = 'TCP Remote Host'
          OnClick = TCP_HostClick
        end
      end
      object UDPSetup1: TMenuItem
        Caption = 'UDP'
        object UDP_Host: TMenuItem
          Caption = 'Remote Host'
          OnClick = UDP_HostClick
        end
        object LocalHost1: TMenuItem
          Caption = 'Local Host'
          OnClick = LocalHost1Click
        end
        object UDP_Port: TMenuItem
          Caption = 'Remote Port'
          OnClick = UDP_PortClick
        end
        object UDP_Local_Port: TMenuItem
          Caption = 'Local Port'
          OnClick = UDP_Local_PortClick
        end
      end
      object System1: TMenuItem
        Caption = 'System'
        Visible = False
        object WindowsXP1: TMenuItem
          Caption = 'WindowsXP'
          Checked = True
          OnClick = WindowsXP1Click
        end
        object Windows20001: TMenuItem
          Caption = 'Windows2000'
          OnClick = Windows20001Click
        end
      end
    end
    object Design1: TMenuItem
      Caption = 'Design'
      object ShowDesign1: TMenuItem
        Caption = 'Show Design'
        OnClick = ShowDesign1Click
      end
      object N4: TMenuItem
        Caption = '-'
      end
      object New1: TMenuItem
        Caption = 'New'
        OnClick = New1Click
      end
      object LoadDesign1: TMenuItem
        Caption = 'Load Design'
        OnClick = LoadDesign1Click
      end
      object SaveDesign1: TMenuItem
        Caption = 'Save Design'
        OnClick = SaveDesign1Click
      end
    end
    object Insert1: TMenuItem
      Caption = 'Insert'
      object Source1: TMenuItem
        Caption = 'Source'
        object SingleChanAm1: TMenuItem
          Caption = 'Single Chan AM'
          OnClick = SingleChanAm1Click
        end
        object SingleChanFM1: TMenuItem
          Caption = 'Single Chan FM'
          OnClick = SingleChanFM1Click
        end
        object N5: TMenuItem
          Caption = '-'
        end
        object DualChanAM1: TMenuItem
          Caption = 'Dual Chan AM'
          OnClick = DualChanAM1Click
        end
        object DualChanFM1: TMenuItem
          Caption = 'Dual Chan FM'
          OnClick = DualChanFM1Click
        end
        object N6: TMenuItem
          Caption = '-'
        end
        object FourChanAMStereo1: TMenuItem
          Caption = 'Four Chan AM, Stereo'
          OnClick = FourChanAMStereo1Click
        end
        object FourChanAMMono1: TMenuItem
          Caption = 'Four Chan AM, Mono'
          OnClick = FourChanAMMono1Click
        end
        object FourChanFMStereo1: TMenuItem
          Caption = 'Four Chan FM, Stereo'
          OnClick = FourChanFMStereo1Click
        end
        object N7: TMenuItem
          Caption = '-'
        end
        object EightChanAMStereo1: TMenuItem
          Caption = 'Eight Chan AM, Stereo'
          OnClick = EightChanAMStereo1Click
        end
        object EightChanAMMix1: TMenuItem
          Caption = '4 Chan AM + 4 Mix'
          OnClick = EightChanAMMix1Click
        end
        object N8: TMenuItem
          Caption = '-'
        end
        object SingleChanEMG1: TMenuItem
          Caption = 'Single Chan EMG'
          OnClick = SingleChanEMG1Click
        end
        object N9: TMenuItem
          Caption = '-'
        end
        object Network3: TMenuItem
          Caption = 'Network'
          object TCPSource1: TMenuItem
            Caption = 'TCP Source'
            Visible = False
            OnClick = TCPSource1Click
          end
          object UDPSource1: TMenuItem
            Caption = 'UDP Source'
            OnClick = UDPSource1Click
          end
        end
        object N10: TMenuItem
          Caption = '-'
        end
        object TestGen11: TMenuItem
          Caption = 'Test Generator'
          OnClick = TestGen11Click
        end
      end
      object Filter1: TMenuItem
        Caption = 'Filter'
        object BP11: TMenuItem
          Caption = 'BP1'
          OnClick = BP11Click
        end
        object BP21: TMenuItem
          Caption = 'BP2'
          OnClick = BP21Click
        end
        object BP31: TMenuItem
          Caption = 'BP3'
          OnClick = BP31Click
        end
        object BP41: TMenuItem
          Caption = 'BP4'
          OnClick = BP41Click
        end
        object BP51: TMenuItem
          Caption = 'BP5'
          OnClick = BP51Click
        end
        object BP61: TMenuItem
          Caption = 'BP6'
          OnClick = BP61Click
        end
        object BP71: TMenuItem
          Caption = 'BP7'
          OnClick = BP71Click
        end
        object BP81: TMenuItem
          Caption = 'BP8'
          OnClick = BP81Click
        end
        object BP91: TMenuItem
          Caption = 'BP9'
          OnClick = BP91Click
        end
        object Bp101: TMenuItem
          Caption = 'Bp10'
          OnClick = Bp101Click
        end
        object BP111: TMenuItem
          Caption = 'BP11'
          OnClick = BP111Click
        end
        object BP121: TMenuItem
          Caption = 'BP12'
          OnClick = BP121Click
        end
        object BP131: TMenuItem
          Caption = 'BP13'
          OnClick = BP131Click
        end
        object BP141: TMenuItem
          Caption = 'BP14'
          OnClick = BP141Click
        end
        object BP151: TMenuItem
          Caption = 'BP15'
          OnClick = BP151Click
        end
        object BP161: TMenuItem
          Caption = 'BP16'
          OnClick = BP161Click
        end
        object N11: TMenuItem
          Caption = '-'
        end
        object LP1: TMenuItem
          Caption = 'LP1'
          OnClick = LP1Click
        end
        object LP2: TMenuItem
          Caption = 'LP2'
          OnClick = LP2Click
        end
        object LP3: TMenuItem
          Caption = 'LP3'
          OnClick = LP3Click
        end
        object LP4: TMenuItem
          Caption = 'LP4'
          OnClick = LP4Click
        end
      end
      object Gate1: TMenuItem
        Caption = 'Gate'
        object Reward11: TMenuItem
          Caption = 'Reward1'
          OnClick = Reward11Click
        end
        object Reward21: TMenuItem
          Caption = 'Reward2'
          OnClick = Reward21Click
        end
        object Reward31: TMenuItem
          Caption = 'Reward3'
          OnClick = Reward31Click
        end
        object Reward41: TMenuItem
          Caption = 'Reward4'
          OnClick = Reward41Click
        end
        object Reward51: TMenuItem
          Caption = 'Reward5'
          OnClick = Reward51Click
        end
        object Reward61: TMenuItem
          Caption = 'Reward6'
          OnClick = Reward61Click
        end
        object Reward71: TMenuItem
          Caption = 'Reward7'
          OnClick = Reward71Click
        end
        object Reward81: TMenuItem
          Caption = 'Reward8'
          OnClick = Reward81Click
        end
        object N12: TMenuItem
          Caption = '-'
        end
        object Suppress11: TMenuItem
          Caption = 'Suppress1'
          OnClick = Suppress11Click
        end
        object Suppress21: TMenuItem
          Caption = 'Suppress2'
          OnClick = Suppress21Click
        end
        object Suppress31: TMenuItem
          Caption = 'Suppress3'
          OnClick = Suppress31Click
        end
        object Suppress41: TMenuItem
          Caption = 'Suppress4'
          OnClick = Suppress41Click
        end
        object Suppress51: TMenuItem
          Caption = 'Suppress5'
          OnClick = Suppress51Click
        end
        object Suppress61: TMenuItem
          Caption = 'Suppress6'
          OnClick = Suppress61Click
        end
        object Suppress71: TMenuItem
          Caption = 'Suppress7'
          OnClick = Suppress71Click
        end
        object Suppress81: TMenuItem
          Caption = 'Suppress8'
          OnClick = Suppress81Click
        end
      end
      object Processing1: TMenuItem
        Caption = 'Processing'
        object Averager1: TMenuItem
          Caption = 'Averager'
          object Avg11: TMenuItem
            Caption = 'Avg1'
            OnClick = Avg11Click
          end
          object Avg21: TMenuItem
            Caption = 'Avg2'
            OnClick = Avg21Click
          end
          object Avg31: TMenuItem
            Caption = 'Avg3'
            OnClick = Avg31Click
          end
          object Avg41: TMenuItem
            Caption = 'Avg4'
            OnClick = Avg41Click
          end
          object Avg51: TMenuItem
            Caption = 'Avg5'
            OnClick = Avg51Click
          end
          object Avg61: TMenuItem
            Caption = 'Avg6'
            OnClick = Avg61Click
          end
          object Avg71: TMenuItem
            Caption = 'Avg7'
            OnClick = Avg71Click
          end
          object Avg81: TMenuItem
            Caption = 'Avg8'
            OnClick = Avg81Click
          end
        end
        object Summer21: TMenuItem
          Caption = 'Summer (2 ch)'
          object Summer11: TMenuItem
            Caption = 'Summer1'
            OnClick = Summer11Click
          end
          object Summer22: TMenuItem
            Caption = 'Summer2'
            OnClick = Summer22Click
          end
          object Summer31: TMenuItem
            Caption = 'Summer3'
            OnClick = Summer31Click
          end
          object Summer42: TMenuItem
            Caption = 'Summer4'
            OnClick = Summer42Click
          end
        end
        object Summer41: TMenuItem
          Caption = 'Summer (4 ch)'
          object Sum11: TMenuItem
            Caption = 'Sum1'
            OnClick = Sum11Click
          end
          object Sum21: TMenuItem
            Caption = 'Sum2'
            OnClick = Sum21Click
          end
        end
        object Comparitor1: TMenuItem
          Caption = 'Comparitor'
          object Compare11: TMenuItem
            Caption = 'Compare1'
            OnClick = Compare11Click
          end
          object Compare21: TMenuItem
            Caption = 'Compare2'
            OnClick = Compare21Click
          end
        end
        object FrequencyCntr1: TMenuItem
          Caption = 'Frequency Cntr'
          object FreqCntr11: TMenuItem
            Caption = 'FreqCntr1'
            OnClick = FreqCntr11Click
          end
          object FreqCntr21: TMenuItem
            Caption = 'FreqCntr2'
            OnClick = FreqCntr21Click
          end
        end
      end
      object Output1: TMenuItem
        Caption = 'Output Display'
        object Oscilloscope1: TMenuItem
          Caption = 'Oscilloscope1'
          OnClick = Oscilloscope1Click
        end
        object Oscilloscope21: TMenuItem
          Caption = 'Oscilloscope2'
          OnClick = Oscilloscope21Click
        end
        object N13: TMenuItem
          Caption = '-'
        end
        object FFTDisplay11: TMenuItem
          Caption = 'FFTDisplay1'
          OnClick = FFTDisplay11Click
        end
        object FFTDisplay21: TMenuItem
          Caption = 'FFTDisplay2'
          OnClick = FFTDisplay21Click
        end
        object FFTDisplay31: TMenuItem
          Caption = 'FFT Display3'
          OnClick = FFTDisplay31Click
        end
        object FFTDisplay41: TMenuItem
          Caption = 'FFT Display4'
          OnClick = FFTDisplay41Click
        end
        object N14: TMenuItem
          Caption = '-'
        end
        object Waterfall11: TMenuItem
          Caption = 'Waterfall1'
          OnClick = Waterfall11Click
        end
        object Waterfall2: TMenuItem
          Caption = 'Waterfall2'
          OnClick = Waterfall2Click
        end
        object Waterfall31: TMenuItem
          Caption = 'Waterfall3'
          OnClick = Waterfall31Click
        end
        object Waterfall41: TMenuItem
          Caption = 'Waterfall4'
          OnClick = Waterfall41Click
        end
        object N15: TMenuItem
          Caption = '-'
        end
        object Chart: TMenuItem
          Caption = 'Chart'
          OnClick = ChartClick
        end
        object N16: TMenuItem
          Caption = '-'
        end
        object Bars11: TMenuItem
          Caption = 'Bars1'
          OnClick = Bars11Click
        end
        object Bars21: TMenuItem
          Caption = 'Bars2'
          OnClick = Bars21Click
        end
        object Bars31: TMenuItem
          Caption = 'Bars3'
          OnClick = Bars31Click
        end
        object Bars41: TMenuItem
          Caption = 'Bars4'
          OnClick = Bars41Click
        end
      end
      object CursorControl1: TMenuItem
        Caption = 'Cursor Control'
        object EyeCursor1: TMenuItem
          Caption = 'Eye Cursor'
          OnClick = EyeCursor1Click
        end
        object EEGCursor1: TMenuItem
          Caption = 'EEG Cursor'
          OnClick = EEGCursor1Click
        end
        object VoiceCursor1: TMenuItem
          Caption = 'Voice Cursor'
          OnClick = VoiceCursor1Click
        end
      end
      object SoundOutput1: TMenuItem
        Caption = 'Sound Output'
        object WaveSound1: TMenuItem
          Caption = 'Wave Sound'
          OnClick = WaveSound1Click
        end
        object MidiSound1: TMenuItem
          Caption = 'Midi Sound'
          OnClick = MidiSound1Click
        end
      end
      object Network1: TMenuItem
        Caption = 'Network'
        object TCP1: TMenuItem
          Caption = 'TCP Output'
          Visible = False
          OnClick = TCP1Click
        end
        object UDP1: TMenuItem
          Caption = 'UDP Output'
          OnClick = UDP1Click
        end
        object NeuroServer1: TMenuItem
          Caption = 'NeuroServer'
          OnClick = NeuroServer1Click
        end
      end
      object Status1: TMenuItem
        Caption = 'Status'
      end
      object Misc1: TMenuItem
        Caption = 'Other'
        object Temperature1: TMenuItem
          Caption = 'Temperature'
          OnClick = Temperature1Click
        end
        object GSR1: TMenuItem
          Caption = 'GSR'
          OnClick = GSR1Click
        end
        object Event1: TMenuItem
          Caption = 'Event'
        end
      end
    end
    object Session1: TMenuItem
      Caption = 'Session'
      object Run1: TMenuItem
        Caption = 'Run'
        OnClick = Run1Click
      end
      object Stop1: TMenuItem
        Caption = 'Stop'
        OnClick = Stop1Click
      end
      object N17: TMenuItem
        Caption = '-'
      end
      object ConnecttoHost1: TMenuItem
        Caption = 'Connect to TCP Server'
        Visible = False
        OnClick = ConnecttoHost1Click
      end
      object DisconnectfromHost1: TMenuItem
        Caption = 'Disconnect from TCP Server'
        Visible = False
        OnClick = DisconnectfromHost1Click
      end
      object EnableTCPXmit1: TMenuItem
        Caption = 'Enable TCP Transmit'
        Visible = False
        OnClick = EnableTCPXmit1Click
      end
      object DisableTCPTransmit1: TMenuItem
        Caption = 'Disable TCP Transmit'
        Visible = False
        OnClick = DisableTCPTransmit1Click
      end
      object UDPTransmitReceive1: TMenuItem
        Caption = 'Enable UDP Transmit/Receive '
        OnClick = UDPTransmitReceive1Click
      end
      object DisableUDPTransmitReceive1: TMenuItem
        Caption = 'Disable UDP Transmit/Receive'
        OnClick = DisableUDPTransmitReceive1Click
      end
    end
    object Help1: TMenuItem
      Caption = 'Help'
      object HelpMenu1: TMenuItem
        Caption = 'Help Menu'
        OnClick = HelpMenu1Click
      end
      object N18: TMenuItem
        Caption = '-'
      end
      object About1: TMenuItem
        Caption = 'About'
        OnClick = About1Click
      end
    end
  end
end
